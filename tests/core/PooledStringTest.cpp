// PooledString keeps std::string's value behaviour while its storage goes round a spare bin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/PooledString.h"

using Engine::PooledString;
using Engine::SpareStrings;

namespace {

// Strings of many lengths are copied, moved and assigned over one another to check that the text
// survives, then buffer addresses and the bin's count show where the storage went. The bin is
// shared by all tests in the process, so most counts are compared with a reading taken earlier in
// the same test instead of with zero.
std::string_view View(const PooledString& s) { return s; }

// Lengths around both standard libraries' inline buffers (10 and 15), and past the bin's limit.
const std::vector<std::string>& Texts() {
    // The copy test crosses this list with itself. Its 9 texts give 81 pairs, covering short onto
    // long, long onto short and both sides of the bin's limit.
    static const std::vector<std::string> texts = {
        "",
        "a",
        std::string(10, 'b'),
        std::string(11, 'c'),
        std::string(15, 'd'),
        std::string(16, 'e'),
        "ImpactEffectOfTheBooster",
        std::string(200, 'f'),
        std::string(SpareStrings::kMaxCapacity + 50, 'g'),
    };
    return texts;
}

TEST(PooledString, CopiesMovesAndAssignmentsKeepTheText) {
    for (const std::string& from : Texts())
        for (const std::string& onto : Texts()) {
            // Adds both lengths to a failure message, which would otherwise not say which pair
            // broke.
            SCOPED_TRACE("from " + std::to_string(from.size()) + " onto " + std::to_string(onto.size()));
            PooledString source(from);
            PooledString copy(source);
            EXPECT_EQ(View(copy), from);
            EXPECT_EQ(View(source), from);

            PooledString target(onto);
            target = source;
            EXPECT_EQ(View(target), from);
            EXPECT_EQ(target.Str(), from);

            PooledString moved(onto);
            moved = std::move(copy);
            EXPECT_EQ(View(moved), from);

            PooledString constructed(std::move(moved));
            EXPECT_EQ(View(constructed), from);

            // Self-assignment, by copy and by move. An operator that gave its storage away before
            // reading the source would lose the text here.
            const PooledString& alias = target;
            target = alias;
            EXPECT_EQ(View(target), from);
            target = std::move(target);
            EXPECT_EQ(View(target), from);
        }
}

TEST(PooledString, ALongStringsStorageGoesToTheNextCopy) {
    const std::string text(40, 'x');
    PooledString source(text);
    // Held by pointer so that the test picks the moment of destruction while source lives on.
    auto gone = std::make_unique<PooledString>(source);
    // Read after both strings exist, since building them may itself take storage from the bin.
    const std::size_t waiting = SpareStrings::Waiting();
    // Kept for comparing addresses; it is not read through once the string is gone.
    const char* storage = gone->Str().data();
    gone.reset();
    ASSERT_EQ(SpareStrings::Waiting(), waiting + 1);

    PooledString next(source);
    EXPECT_EQ(next.Str().data(), storage) << "the copy reuses the freed buffer";
    EXPECT_EQ(SpareStrings::Waiting(), waiting);
    EXPECT_EQ(View(next), text);

    PooledString shorter(std::string(20, 'y'));
    { PooledString dropped(text); }
    // The dropped string has left one buffer, so the count is waiting + 1. This assignment takes
    // one out and puts the 20-character one in, which leaves the count unchanged.
    shorter = source;  // too small for 40: takes the spare one, its own waits instead
    EXPECT_EQ(View(shorter), text);
    EXPECT_EQ(SpareStrings::Waiting(), waiting + 1);
}

TEST(PooledString, TheBinHoldsNeitherShortNorHugeStringsAndHasALimit) {
    const std::size_t waiting = SpareStrings::Waiting();
    { PooledString inline_text("short"); }
    { PooledString huge(std::string(SpareStrings::kMaxCapacity + 1, 'h')); }
    EXPECT_EQ(SpareStrings::Waiting(), waiting);

    {
        std::vector<PooledString> many;
        // All of these are alive together and then die together, offering 40 more buffers than the
        // bin may hold. The result is exactly kMax whatever was waiting before, as the surplus is
        // turned away.
        for (std::size_t i = 0; i < SpareStrings::kMax + 40; ++i) many.emplace_back(std::string(30, 'm'));
    }
    EXPECT_EQ(SpareStrings::Waiting(), SpareStrings::kMax);
}

}  // namespace
