#pragma once
// Where components live. Every component is its own allocation with a stable address
// (handles, hook lists and callers keep pointers), yet a frame pass over thousands of them
// should read memory that lies side by side, not one cache miss a call. So components of
// one size class are cut from shared slabs: a fresh slab hands its slots out in address
// order, and a freed slot is taken again before any slot after it, which keeps the live
// ones packed and, for those made together, in creation order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Equal slots cut from 64 KiB blocks aligned to their size, so a slot finds its block by
// masking its address. Taking a slot takes the first free one (lowest block, then lowest
// address). Under AddressSanitizer free slots are poisoned. Not thread-safe: components are
// made and freed on the main thread.
class SlabPool {
public:
    static constexpr std::size_t SlabBytes = 64 * 1024;

    explicit SlabPool(std::size_t slotSize);
    // Frees every block; slots still taken dangle (pools that live on are never destroyed).
    ~SlabPool();
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    void* allocate();
    // The slot must come from this pool; freeing one twice aborts.
    void deallocate(void* p) noexcept;
    bool owns(const void* p) const;

    std::size_t slotSize() const { return slotSize_; }
    std::size_t slotsPerSlab() const { return slotsPerSlab_; }
    std::size_t slabCount() const { return slabs_.size(); }
    std::size_t liveSlots() const { return live_; }

private:
    struct Slab;
    Slab* addSlab();

    std::size_t slotSize_;
    std::size_t slotsPerSlab_;
    std::size_t firstOffset_;  // of slot 0 from the block's start, past the header
    std::size_t words_;        // free-bit words a block holds
    std::vector<Slab*> slabs_;
    std::size_t firstWithRoom_ = 0;  // no block before it has a free slot
    std::size_t live_ = 0;
};

// The component allocator: one pool per size class up to MaxPooledSize, the global heap
// above it. Both calls must see the same size (the sized delete of a virtual destructor).
namespace component_storage {

constexpr std::size_t MaxPooledSize = 2048;

// The slot size a request of `size` bytes gets, 0 when it goes to the global heap.
std::size_t sizeClassOf(std::size_t size);
void* allocate(std::size_t size);
void deallocate(void* p, std::size_t size) noexcept;
// The process-wide pool of a size class (made on first use, never freed), null above
// MaxPooledSize.
SlabPool* poolFor(std::size_t size);

}  // namespace component_storage

}  // namespace engine
