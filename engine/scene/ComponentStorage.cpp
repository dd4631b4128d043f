/*
 * Hands out component memory from pools of equal slots, one pool per size class, with larger
 * requests going to the global heap. A request is rounded to its class, the class picks the pool,
 * and the pool takes the lowest free bit in its first block with room. Freeing repeats the class
 * lookup from the size, then finds the block from the address. Two hints, the first block with
 * room and each block's first word, shorten the search and must never lie past a free slot.
 */
#include "engine/scene/ComponentStorage.h"

#include <bit>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TROVEK_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define TROVEK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define TROVEK_POISON(p, n) ((void)(p), (void)(n))
#define TROVEK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

// The block's header; its free bits (set = free) follow it.
struct SlabPool::Slab {
    // Compared on each free, so a slot handed to the wrong pool is noticed.
    SlabPool* pool;
    std::size_t index;      // in the pool's list
    std::size_t freeCount;
    std::size_t firstWord;  // no free bit lies before this word
    uint64_t* bits() { return reinterpret_cast<uint64_t*>(this + 1); }
    char* base() { return reinterpret_cast<char*>(this); }
};

namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

SlabPool::SlabPool(std::size_t slotSize) : slotSize_(roundUp(slotSize < 16 ? 16 : slotSize, 16)) {
    std::size_t n = (SlabBytes - sizeof(Slab)) / slotSize_;
    // The bit words and the slots share the block, so n shrinks until both fit. With 16-byte slots
    // and a 32-byte header, n starts at 4094 and stops at 4060: 64 words put slot 0 at 576, and
    // 576 + 4060 * 16 is exactly 65536.
    for (;; --n) {
        words_ = (n + 63) / 64;
        firstOffset_ = roundUp(sizeof(Slab) + words_ * sizeof(uint64_t), 64);
        if (firstOffset_ + n * slotSize_ <= SlabBytes) break;
    }
    if (n == 0) std::abort();  // a slot larger than a block is a misuse
    slotsPerSlab_ = n;
}

SlabPool::~SlabPool() {
    for (Slab* s : slabs_) {
        TROVEK_UNPOISON(s->base(), SlabBytes);
        ::operator delete(s->base(), SlabBytes, std::align_val_t(SlabBytes));
    }
}

SlabPool::Slab* SlabPool::addSlab() {
    void* mem = ::operator new(SlabBytes, std::align_val_t(SlabBytes));
    Slab* s = static_cast<Slab*>(mem);
    s->pool = this;
    s->index = slabs_.size();
    s->freeCount = slotsPerSlab_;
    s->firstWord = 0;
    uint64_t* bits = s->bits();
    for (std::size_t w = 0; w < words_; ++w) {
        const std::size_t left = slotsPerSlab_ - w * 64;
        // Bits past the last slot stay clear, so they are never handed out: 4060 slots leave 28
        // for the last word. The full word is a separate case because shifting by 64 is undefined.
        bits[w] = left >= 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1;
    }
    TROVEK_POISON(s->base() + firstOffset_, slotsPerSlab_ * slotSize_);
    slabs_.push_back(s);
    return s;
}

void* SlabPool::allocate() {
    std::size_t i = firstWithRoom_;
    while (i < slabs_.size() && slabs_[i]->freeCount == 0) ++i;
    // May equal the block count; the block added next then takes just that index.
    firstWithRoom_ = i;
    Slab* s = i < slabs_.size() ? slabs_[i] : addSlab();
    uint64_t* bits = s->bits();
    // The block has a free slot, so this scan always ends inside the words.
    std::size_t w = s->firstWord;
    while (bits[w] == 0) ++w;
    s->firstWord = w;
    const std::size_t slot = w * 64 + static_cast<std::size_t>(std::countr_zero(bits[w]));
    // Clears the lowest set bit, the slot just chosen: 1100 gives slot 2 and leaves 1000.
    bits[w] &= bits[w] - 1;
    --s->freeCount;
    ++live_;
    char* p = s->base() + firstOffset_ + slot * slotSize_;
    TROVEK_UNPOISON(p, slotSize_);
    return p;
}

void SlabPool::deallocate(void* p) noexcept {
    if (!p) return;
    Slab* s = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(SlabBytes - 1));
    const std::size_t offset = static_cast<std::size_t>(static_cast<char*>(p) - s->base());
    // A size of another class than at allocation leads to another pool and stops here, as does a
    // pointer into the header or the middle of a slot.
    if (s->pool != this || offset < firstOffset_ || (offset - firstOffset_) % slotSize_ != 0) std::abort();
    const std::size_t slot = (offset - firstOffset_) / slotSize_;
    const std::size_t w = slot / 64;
    const uint64_t bit = uint64_t(1) << (slot % 64);
    uint64_t* bits = s->bits();
    if (slot >= slotsPerSlab_ || (bits[w] & bit) != 0) std::abort();  // not a slot, or freed twice
    TROVEK_POISON(p, slotSize_);
    bits[w] |= bit;
    ++s->freeCount;
    --live_;
    // Both hints only move back here, so the freed slot is found again before any later one.
    if (w < s->firstWord) s->firstWord = w;
    if (s->index < firstWithRoom_) firstWithRoom_ = s->index;
}

// Compares against the pool's own block addresses instead of reading a header through p, so p may
// point anywhere. A free slot counts as owned too.
bool SlabPool::owns(const void* p) const {
    const auto base = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(SlabBytes - 1);
    for (Slab* s : slabs_)
        if (reinterpret_cast<uintptr_t>(s) == base) {
            const std::size_t offset = reinterpret_cast<uintptr_t>(p) - base;
            return offset >= firstOffset_ && (offset - firstOffset_) % slotSize_ == 0 &&
                   (offset - firstOffset_) / slotSize_ < slotsPerSlab_;
        }
    return false;
}

namespace component_storage {
namespace {

// Steps of 16 bytes up to 512, of 64 above.
constexpr std::size_t FineLimit = 512;
// 32 fine classes and 24 coarse ones, 56 in all.
constexpr std::size_t ClassCount = FineLimit / 16 + (MaxPooledSize - FineLimit) / 64;

// Sizes 1 to 16 give 0, 512 gives 31, 513 gives 32 and 2048 gives 55. Size 0 would wrap around, so
// callers sort it out first.
std::size_t classIndex(std::size_t size) {
    if (size <= FineLimit) return (size + 15) / 16 - 1;
    return FineLimit / 16 + (size - FineLimit + 63) / 64 - 1;
}

// Zero before any static initialiser runs; the pools are never freed, so a component
// destroyed during static teardown still finds its pool.
SlabPool* g_pools[ClassCount] = {};

}  // namespace

std::size_t sizeClassOf(std::size_t size) {
    if (size == 0 || size > MaxPooledSize) return 0;
    return size <= FineLimit ? roundUp(size, 16) : roundUp(size, 64);
}

SlabPool* poolFor(std::size_t size) {
    const std::size_t slot = sizeClassOf(size);
    if (slot == 0) return nullptr;
    // Index and slot size round in the same steps, so each size sharing an entry wants the same
    // slot: 100 and 112 both give index 6 and 112 bytes.
    SlabPool*& pool = g_pools[classIndex(size)];
    if (!pool) pool = new SlabPool(slot);
    return pool;
}

void* allocate(std::size_t size) {
    if (SlabPool* pool = poolFor(size)) return pool->allocate();
    return ::operator new(size);
}

void deallocate(void* p, std::size_t size) noexcept {
    if (!p) return;
    // Must mirror the limits in sizeClassOf, or heap memory would be handed to a pool.
    if (size == 0 || size > MaxPooledSize) {
        ::operator delete(p, size);
        return;
    }
    // No null check: the allocation of this class has already made the pool.
    g_pools[classIndex(size)]->deallocate(p);
}

}  // namespace component_storage

}  // namespace engine
