// Slab pools: block layout and reuse, and engine objects routed through them (a larger
// subclass or an over-aligned type must take the heap route both ways).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ComponentT.h"
#include "engine/core/SlabPool.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

TEST(SlabPool, FreshBlocksAreAlignedAndFollowEachOtherWithinASlab) {
    struct Case {
        std::size_t request, block;
    };
    // Whole multiples of the platform's new-alignment: 16 on 64-bit desktops, 8 in wasm.
    constexpr std::size_t a = SlabPool::kAlign;
    const auto up = [](std::size_t n) { return (n + a - 1) / a * a; };
    if constexpr (a == 16) {
        EXPECT_EQ(up(100), 112u);
    }
    for (Case c :
         {Case{1, a}, Case{16, 16}, Case{24, up(24)}, Case{96, 96}, Case{100, up(100)}, Case{5000, up(5000)}}) {
        SCOPED_TRACE(c.request);
        SlabPool pool(c.request);
        EXPECT_EQ(pool.BlockSize(), c.block);
        std::vector<char*> blocks;
        for (int i = 0; i < 40; ++i) blocks.push_back(static_cast<char*>(pool.Allocate()));
        std::size_t adjacent = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % SlabPool::kAlign, 0u);
            if (i > 0 && blocks[i] == blocks[i - 1] + pool.BlockSize()) ++adjacent;
        }
        // Only a jump to a new slab breaks the run.
        EXPECT_EQ(adjacent + pool.SlabCount(), blocks.size());
        EXPECT_EQ(pool.LiveBlocks(), blocks.size());
        for (char* b : blocks) pool.Free(b);
        EXPECT_EQ(pool.LiveBlocks(), 0u);
    }
}

TEST(SlabPool, FreedBlocksAreReusedBeforeTheSlabsGrowAndSlabsStayBounded) {
    SlabPool pool(64);
    std::vector<void*> first;
    for (int i = 0; i < 3000; ++i) first.push_back(pool.Allocate());
    const std::size_t slabs = pool.SlabCount();
    EXPECT_LE(slabs, 12u);  // slabs double in size, so there are few of them
    // Frees every second block, 1500 in all, which leaves holes throughout the slabs.
    for (std::size_t i = 0; i < first.size(); i += 2) pool.Free(first[i]);
    std::set<void*> freed;
    for (std::size_t i = 0; i < first.size(); i += 2) freed.insert(first[i]);
    // Takes 1500 blocks again, and each must be one of those just freed. The results aren't
    // stored: with all holes refilled, the addresses in first are live again and can be freed at
    // the end.
    for (std::size_t i = 0; i < first.size(); i += 2) EXPECT_EQ(freed.count(pool.Allocate()), 1u);
    EXPECT_EQ(pool.SlabCount(), slabs);
    // No address was handed out twice among the 3000.
    EXPECT_EQ(std::set<void*>(first.begin(), first.end()).size(), first.size());

    SlabPool big(SlabPool::kMaxSlabBytes * 2);  // larger than a slab: one block per slab
    void* a = big.Allocate();
    void* b = big.Allocate();
    EXPECT_NE(a, b);
    EXPECT_EQ(big.SlabCount(), 2u);
    big.Free(a);
    big.Free(b);
    // Frees the odd entries, then the even ones, so the 3000 blocks each go back once.
    for (std::size_t i = 1; i < first.size(); i += 2) pool.Free(first[i]);
    for (std::size_t i = 0; i < first.size(); i += 2) pool.Free(first[i]);
}

struct Spinner : ComponentT<Spinner> {
    int spins = 0;
    void Update() override { ++spins; }
};

// Derived properly: its own pool, and copies keep the whole type.
struct FastSpinner : ComponentT<FastSpinner, Spinner> {
    // Adds 6 per update through the last element, giving 12 after two frames. Had a copy lost the
    // derived part, this value would be gone.
    double extra[6] = {1, 2, 3, 4, 5, 6};
    void Update() override { spins += static_cast<int>(extra[5]); }
};

// Derived without ComponentT: larger than Spinner, so it must not land in Spinner's pool.
struct Padded : Spinner {
    // Every update writes the full array, so a block sized for Spinner would have its neighbour
    // overwritten. Two frames take 7 to 9.
    double pad[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    void Update() override {
        for (double& d : pad) d += 1.0;
    }
};

// Needs 64-byte alignment, which blocks laid out in multiples of 16 don't guarantee.
struct alignas(64) Wide : ComponentT<Wide> {
    float lanes[16] = {};
    void Update() override { lanes[15] += 1.0f; }
};

TEST(SlabPool, ComponentsOfEveryShapeLiveAndDieThroughTheirRoute) {
    App app;
    std::vector<Spinner*> plain;
    std::vector<FastSpinner*> fast;
    std::vector<Padded*> padded;
    std::vector<Wide*> wide;
    // Taken before any component is made, so blocks already live in this pool don't disturb the
    // comparison.
    const std::size_t liveBefore = SlabPoolFor<Spinner>().LiveBlocks();
    const std::size_t slabsBefore = SlabPoolFor<Spinner>().SlabCount();
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::Create("g");
        plain.push_back(g->AddComponent<Spinner>());
        padded.push_back(g->AddComponent<Padded>());
        fast.push_back(g->AddComponent<FastSpinner>());
        wide.push_back(g->AddComponent<Wide>());
    }
    app.Run(2);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plain[i]->spins, 2);
        EXPECT_EQ(fast[i]->spins, 12);
        EXPECT_EQ(padded[i]->pad[7], 9.0);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide[i]) % 64, 0u);
        EXPECT_EQ(wide[i]->lanes[15], 2.0f);
    }
    // The pool counts mean something only when objects are routed through slabs.
    if (kObjectSlabs) {
        // Exactly 20 more, although Padded and FastSpinner are Spinners too: neither may take
        // blocks from this pool.
        EXPECT_EQ(SlabPoolFor<Spinner>().LiveBlocks(), liveBefore + 20);
        // The other three types are created between two Spinners, but they use other memory, so
        // the Spinners still lie side by side except at a change of slab.
        if (slabsBefore == 0) {  // a fresh pool: made one after another, so side by side
            int breaks = 0;
            for (int i = 1; i < 20; ++i)
                if (reinterpret_cast<char*>(plain[i]) - reinterpret_cast<char*>(plain[i - 1]) !=
                    static_cast<std::ptrdiff_t>(SlabPoolFor<Spinner>().BlockSize()))
                    ++breaks;
            EXPECT_EQ(breaks + 1, static_cast<int>(SlabPoolFor<Spinner>().SlabCount()));
        }
    }
    GameObject* copy = Instantiate(fast[0]->GetGameObject());
    ASSERT_NE(copy->GetComponent<FastSpinner>(), nullptr);
    // The copy must be a whole FastSpinner, with its own added data intact.
    EXPECT_EQ(copy->GetComponent<FastSpinner>()->extra[5], 6.0);
    // Each of these objects also owns a Padded, a FastSpinner and a Wide, so all four ways of
    // freeing are used.
    for (Spinner* s : plain) Destroy(&s->GetGameObject());
    Destroy(copy);
    // Destroy is deferred, so a frame has to pass before the blocks are back in the pool.
    app.Step(0.02f);
    if (kObjectSlabs) {
        EXPECT_EQ(SlabPoolFor<Spinner>().LiveBlocks(), liveBefore);
    }
}

}  // namespace
