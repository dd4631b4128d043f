/*
 * Pins down where component memory comes from. SlabPool cuts aligned blocks into equal slots, and
 * component_storage rounds a size up to a class and picks the pool for it, or uses the heap above
 * 2048 bytes. The tests drive a pool directly, then the size classes, then real components made
 * through addComponent, comparing live slots before and after to see that memory comes back. With
 * AddressSanitizer the components stay out of the pools, so some expectations depend on the build.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentStorage.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

// As integers, addresses from separate allocations can be subtracted, masked and compared freely.
uintptr_t at(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(SlabPoolTest, SlotsComeInAddressOrderAndTheLowestFreeOneIsTakenFirst) {
    // 40 is rounded up to 48, the next multiple of 16, which also keeps each slot aligned to 16
    // bytes.
    SlabPool pool(40);
    ASSERT_EQ(pool.slotSize(), 48u);
    const size_t n = pool.slotsPerSlab() + 3;  // into a second block
    std::vector<void*> slots;
    for (size_t i = 0; i < n; ++i) slots.push_back(pool.allocate());
    EXPECT_EQ(pool.slabCount(), 2u);
    EXPECT_EQ(pool.liveSlots(), n);
    // Stops at the end of the first block, since nothing fixes where the second one lies relative
    // to it.
    for (size_t i = 1; i < pool.slotsPerSlab(); ++i) EXPECT_EQ(at(slots[i]), at(slots[i - 1]) + 48) << i;
    for (void* p : slots) {
        EXPECT_EQ(at(p) % 16, 0u);
        EXPECT_TRUE(pool.owns(p));
    }

    // Freed out of order, taken back lowest first: the first block's holes before the second's.
    const size_t last = n - 1, early = 5, late = pool.slotsPerSlab() - 2;
    pool.deallocate(slots[last]);
    pool.deallocate(slots[late]);
    pool.deallocate(slots[early]);
    EXPECT_EQ(pool.liveSlots(), n - 3);
    EXPECT_EQ(pool.allocate(), slots[early]);
    EXPECT_EQ(pool.allocate(), slots[late]);
    EXPECT_EQ(pool.allocate(), slots[last]);
    EXPECT_EQ(at(pool.allocate()), at(slots[last]) + 48);  // then on past the last one taken
    EXPECT_EQ(pool.slabCount(), 2u);

    int local = 0;
    EXPECT_FALSE(pool.owns(&local));
    // Only the start of a slot counts as owned, not an address within it.
    EXPECT_FALSE(pool.owns(static_cast<char*>(slots[0]) + 8));
}

TEST(SlabPoolTest, EverySlotOfAFullBlockIsUsableAndDistinct) {
    for (size_t size : {16u, 112u, 500u, 2048u}) {
        SlabPool pool(size);
        std::vector<char*> slots;
        for (size_t i = 0; i < pool.slotsPerSlab(); ++i) {
            auto* p = static_cast<char*>(pool.allocate());
            p[0] = 1;
            p[pool.slotSize() - 1] = 2;  // the whole slot is ours (ASan would catch an overlap)
            slots.push_back(p);
        }
        EXPECT_EQ(pool.slabCount(), 1u) << size;
        for (size_t i = 1; i < slots.size(); ++i) EXPECT_GE(slots[i], slots[i - 1] + pool.slotSize());
        // Clearing the low bits gives the start of the block. This works because blocks are
        // aligned to their own size, which must be a power of two.
        const uintptr_t block = at(slots.front()) & ~uintptr_t(SlabPool::SlabBytes - 1);
        EXPECT_LE(at(slots.back()) + pool.slotSize(), block + SlabPool::SlabBytes) << size;
        pool.allocate();
        EXPECT_EQ(pool.slabCount(), 2u) << size;
    }
}

TEST(SlabPoolDeathTest, FreeingASlotTwiceOrAForeignPointerAborts) {
    SlabPool pool(64);
    void* p = pool.allocate();
    void* q = pool.allocate();
    pool.deallocate(p);
    // The dying statement runs in a child process, so the pool in this process is unchanged for
    // the checks that follow.
    EXPECT_DEATH(pool.deallocate(p), "");
    // An address inside a live slot, aligned but not at its start.
    EXPECT_DEATH(pool.deallocate(static_cast<char*>(q) + 16), "");
    SlabPool other(64);
    void* foreign = other.allocate();
    EXPECT_DEATH(pool.deallocate(foreign), "");
}

#if defined(__SANITIZE_ADDRESS__)
TEST(SlabPoolTest, FreeSlotsArePoisoned) {
    SlabPool pool(64);
    void* p = pool.allocate();
    // The second slot of the block, not handed out so far: free memory is poisoned from the
    // beginning, not just after a release.
    void* never = static_cast<char*>(p) + 64;
    EXPECT_FALSE(__asan_address_is_poisoned(p));
    EXPECT_TRUE(__asan_address_is_poisoned(never));
    pool.deallocate(p);
    EXPECT_TRUE(__asan_address_is_poisoned(p));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(p) + 63));
    EXPECT_EQ(pool.allocate(), p);
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(p) + 63));
}
#endif

TEST(ComponentStorageTest, SizeClasses) {
    // A slot of 0 means that no class fits and poolFor returns null, as for 2049. Sizes just past
    // a limit move up one class: 17 goes to 32, 513 to 576.
    const struct {
        size_t size, slot;
    } cases[] = {{1, 16}, {16, 16}, {17, 32}, {120, 128}, {512, 512}, {513, 576}, {2047, 2048}, {2048, 2048}, {2049, 0}};
    for (auto c : cases) {
        EXPECT_EQ(component_storage::sizeClassOf(c.size), c.slot) << c.size;
        SlabPool* pool = component_storage::poolFor(c.size);
        EXPECT_EQ(pool ? pool->slotSize() : 0, c.slot) << c.size;
    }
    EXPECT_EQ(component_storage::poolFor(17), component_storage::poolFor(32));
    EXPECT_NE(component_storage::poolFor(16), component_storage::poolFor(17));

    // Above the largest class the heap serves, with the same size on the way back.
    void* big = component_storage::allocate(4096);
    static_cast<char*>(big)[4095] = 1;
    component_storage::deallocate(big, 4096);
}

class Small : public Component {
public:
    float total = 0;
    void onUpdate() override { total += 1; }
};

class Huge : public Component {
public:
    // Larger than the biggest class of 2048 bytes, so this component is served by the heap.
    char payload[3000] = {};
};

class Refuses : public Component {
public:
    // Throws when storage has already been taken for the component, which then has to be given
    // back.
    Refuses() { throw std::runtime_error("no"); }
};

class ComponentPlacementTest : public testing_support::WorldTest {};

// Without AddressSanitizer components of one size sit side by side in creation order; with
// it each keeps an allocation of its own, so a use after free is still reported.
TEST_F(ComponentPlacementTest, ComponentsOfOneSizeSitSideBySideUnlessSanitized) {
    SlabPool& pool = *component_storage::poolFor(sizeof(Small));
    // Pools are shared by size, so other components may already live in this one; counts are
    // compared with this start value.
    const size_t liveBefore = pool.liveSlots();
    std::vector<Small*> made;
    std::vector<Transform*> transforms;
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = SceneObject::create("s");
        made.push_back(&o.addComponent<Small>());
        transforms.push_back(&o.transform());
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(pool.liveSlots(), liveBefore);
    for (Small* s : made) EXPECT_FALSE(pool.owns(s));
#else
    EXPECT_EQ(pool.liveSlots(), liveBefore + 50);
    const size_t slot = pool.slotSize(), transformSlot = component_storage::sizeClassOf(sizeof(Transform));
    ASSERT_NE(slot, transformSlot);  // else the two would interleave
    size_t adjacent = 0, adjacentTransforms = 0;
    for (size_t i = 1; i < made.size(); ++i) {
        adjacent += at(made[i]) == at(made[i - 1]) + slot;
        adjacentTransforms += at(transforms[i]) == at(transforms[i - 1]) + transformSlot;
    }
    // 50 components make 49 neighbouring pairs, of which at least 47 must touch, so two gaps are
    // allowed.
    EXPECT_GE(adjacent, made.size() - 3);  // a block boundary or an earlier hole at most
    EXPECT_GE(adjacentTransforms, made.size() - 3);
#endif
    for (Small* s : made) Object::destroy(&s->sceneObject());
    // The components are freed when the frame ends, so the count is back at its start only after
    // this step.
    step();
    EXPECT_EQ(pool.liveSlots(), liveBefore);
}

TEST_F(ComponentPlacementTest, LargeAndThrowingComponents) {
    SceneObject& o = SceneObject::create("o");
    Huge& huge = o.addComponent<Huge>();
    huge.payload[2999] = 7;

    SlabPool& pool = *component_storage::poolFor(sizeof(Refuses));
    const size_t live = pool.liveSlots();
    EXPECT_THROW(o.addComponent<Refuses>(), std::runtime_error);
    EXPECT_EQ(pool.liveSlots(), live);  // its slot went back
    // The object survived the failed add and still owns the large component, which goes back to
    // the heap in the step below.
    Object::destroy(&o);
    step();
}

}  // namespace
