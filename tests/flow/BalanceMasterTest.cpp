// The balance record: loading the "balance" resource (present, partial, extra members,
// missing, not JSON), the lookup by name with its cache, and its three error lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FlowFixture.h"
#include "engine/core/Resources.h"
#include "flow/BalanceMaster.h"
#include "flow/GameController.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;

namespace {

// Loads the balance record from JSON texts placed in the fixture's temporary folder, then checks
// its values, the lookup by field name and the error lines. UseBalance writes a text and points
// the resources at it, BalanceMaster::Init reads it, and the tests look at the static record, at
// the prices GameController makes of it and at the captured log. Record and lookup cache are
// static, so a test that loads several times calls ResetStatics between loads; from one test to
// the next the fixture's App takes them down.
class BalanceMasterTest : public FlowFixture {
protected:
    // Points the resources at a folder holding only this balance text (none for nullptr).
    void UseBalance(const char* text) {
        const std::string assets = dataDir_ + "/assets";
        std::filesystem::create_directories(assets);
        // Removes the text of an earlier case, so that nullptr really means a missing resource.
        std::filesystem::remove(assets + "/balance.json");
        if (text) WriteFile(assets + "/balance.json", B(std::string_view(text)));
        Engine::Resources::SetRoot(assets);
        // Error counts made afterwards then concern this text alone.
        log_.Clear();
    }

    // A fresh start on this balance text; the record must hold these three values.
    void ExpectLoaded(const char* json, int start, int progression, int coin) {
        // Several cases run within one test, so the record of the previous one has to go first.
        BalanceMaster::ResetStatics();
        UseBalance(json);
        BalanceMaster::Init();
        // Stops here when nothing was loaded, before data is dereferenced below.
        ASSERT_TRUE(BalanceMaster::Initialized());
        EXPECT_EQ(BalanceMaster::data->itemPriceStart, start);
        EXPECT_EQ(BalanceMaster::data->itemPriceProgression, progression);
        EXPECT_EQ(BalanceMaster::data->enemyCoin, coin);
    }
};

}  // namespace

TEST_F(BalanceMasterTest, TheGameAssetHoldsTheReferenceValues) {
    // Reads the game's own asset instead of a temporary one. The same three numbers stand in the
    // asset and in GetDefaultData, so a change of balance has to be made in both and here.
    Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());
    BalanceMaster::Init();
    ASSERT_TRUE(BalanceMaster::data);
    EXPECT_EQ(BalanceMaster::data->itemPriceStart, 120);
    EXPECT_EQ(BalanceMaster::data->itemPriceProgression, 150);
    EXPECT_EQ(BalanceMaster::data->enemyCoin, 20);
    const BalanceData reference = BalanceData::GetDefaultData();
    EXPECT_EQ(reference.itemPriceStart, 120);
    EXPECT_EQ(reference.itemPriceProgression, 150);
    EXPECT_EQ(reference.enemyCoin, 20);
}

TEST_F(BalanceMasterTest, MembersAreMatchedByExactNameAndMissingOnesAreZero) {
    // The last column counts error lines. A missing or differently spelt member gives zero
    // silently, while a value of the wrong kind gives zero and one line: "cheap" and 1e12, which
    // is too big for an int, make two, and enemyCoin beside them still loads as 3.
    const struct {
        const char* name;
        const char* json;
        int start, progression, coin;
        std::size_t errors;
    } cases[] = {
        {"all three", R"({"itemPriceStart": 100, "itemPriceProgression": 50, "enemyCoin": 7})", 100, 50, 7, 0},
        {"progression missing", R"({"itemPriceStart": 100, "enemyCoin": 7})", 100, 0, 7, 0},
        {"extra member ignored", R"({"itemPriceStart": 1, "bossCoin": 999, "itemPriceProgression": 2, "enemyCoin": 3})",
         1, 2, 3, 0},
        {"other case is another name", R"({"ItemPriceStart": 100, "itemPriceProgression": 50})", 0, 50, 0, 0},
        {"empty object", "{}", 0, 0, 0, 0},
        {"value that is no integer", R"({"itemPriceStart": "cheap", "itemPriceProgression": 1e12, "enemyCoin": 3})", 0,
         0, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLoaded(c.json, c.start, c.progression, c.coin);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(BalanceMasterTest, WithoutProgressionEveryPricedItemCostsTheStartPrice) {
    UseBalance(R"({"itemPriceStart": 100})");
    BalanceMaster::Init();
    // With a progression of zero nothing is added per item, so each of these ids costs the start
    // price of 100. Ids 0 and 3 carry no price and stay at 0 whatever the record says.
    for (int id : {1, 2, 4, 5, 6}) EXPECT_EQ(GameController::GetItemPrice(id), 100) << id;
    EXPECT_EQ(GameController::GetItemPrice(0), 0);
    EXPECT_EQ(GameController::GetItemPrice(3), 0);
}

TEST_F(BalanceMasterTest, AMissingOrUnreadableResourceLeavesTheRecordEmpty) {
    // The array in the last case is valid JSON, yet it gets the same line because the record must
    // be an object.
    const struct {
        const char* name;
        const char* text;  // nullptr: no resource at all
        const char* line;
    } cases[] = {
        {"missing", nullptr, "Balance file is not found!"},
        {"not JSON", "itemPriceStart = 120", "Balance file is not valid JSON!"},
        {"cut short", R"({"itemPriceStart": 12)", "Balance file is not valid JSON!"},
        {"not an object", "[120, 150, 20]", "Balance file is not valid JSON!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BalanceMaster::ResetStatics();
        UseBalance(c.text);
        BalanceMaster::Init();
        EXPECT_FALSE(BalanceMaster::Initialized());
        EXPECT_FALSE(BalanceMaster::data);
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error, c.line), 1u);
        // The first count finds the expected line, this one proves that nothing else was logged as
        // an error beside it.
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u) << "the balance's own line, and no other";
        // The shop still has prices: those of the default record.
        EXPECT_EQ(GameController::GetItemPrice(6), 570);
    }
}

TEST_F(BalanceMasterTest, LookupByNameIsCachedAndCaseSensitive) {
    UseBalance(R"({"itemPriceStart": 120, "itemPriceProgression": 150, "enemyCoin": 20})");
    BalanceMaster::Init();

    EXPECT_EQ(BalanceMaster::GetDataByName<int>("itemPriceStart"), 120);
    EXPECT_EQ(BalanceMaster::CachedFieldCount(), 1u);
    EXPECT_EQ(BalanceMaster::GetDataByName<int>("itemPriceStart"), 120);
    // The repeated lookup finds its entry and adds none.
    EXPECT_EQ(BalanceMaster::CachedFieldCount(), 1u);
    // The field is an int; asking for a float converts 20 to 20.0.
    EXPECT_FLOAT_EQ(BalanceMaster::GetDataByName<float>("enemyCoin"), 20.0f);
    EXPECT_EQ(BalanceMaster::CachedFieldCount(), 2u);
    EXPECT_EQ(Errors(), 0u);

    // A failed lookup is not remembered: the second call reports again, so the count equals the
    // number of calls, and the cache stays at its two good entries.
    for (int call = 1; call <= 2; ++call) {
        EXPECT_EQ(BalanceMaster::GetDataByName<int>("ItemPriceStart"), 0);
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error, "Field with name ItemPriceStart not found!"),
                  static_cast<std::size_t>(call));
    }
    EXPECT_EQ(BalanceMaster::CachedFieldCount(), 2u);
}

TEST_F(BalanceMasterTest, LookupBeforeALoadReportsEveryCall) {
    UseBalance(nullptr);
    BalanceMaster::Init();
    // Drops the line about the missing file, leaving only what the lookups write.
    log_.Clear();
    EXPECT_EQ(BalanceMaster::GetDataByName<int>("itemPriceStart"), 0);
    EXPECT_EQ(BalanceMaster::GetDataByName<int>("enemyCoin"), 0);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error, "Balance data is not initialized!"), 2u);
    EXPECT_EQ(BalanceMaster::CachedFieldCount(), 0u);
}

TEST_F(BalanceMasterTest, ValuesOutsideTheirSenseTakeTheDefaultsWithOneLine) {
    // Each field is judged alone: the absurd start price becomes 120 while its progression of 10
    // is kept. Two bad fields in one text, as in the first case, still share a single line.
    const struct {
        const char* name;
        const char* json;
        int start, progression, coin;
    } cases[] = {
        {"negative prices", R"({"itemPriceStart": -500, "itemPriceProgression": -100, "enemyCoin": 5})", 120, 150, 5},
        {"absurd price", R"({"itemPriceStart": 2000000000, "itemPriceProgression": 10, "enemyCoin": 5})", 120, 10, 5},
        {"negative reward", R"({"itemPriceStart": 10, "itemPriceProgression": 10, "enemyCoin": -1})", 10, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLoaded(c.json, c.start, c.progression, c.coin);
        EXPECT_EQ(Errors(), 1u);
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error, "take the defaults"), 1u);
    }
    // The edges are fine.
    BalanceMaster::ResetStatics();
    // Zero and one million are both accepted as they stand, without an error.
    UseBalance(R"({"itemPriceStart": 0, "itemPriceProgression": 1000000, "enemyCoin": 0})");
    BalanceMaster::Init();
    EXPECT_EQ(BalanceMaster::data->itemPriceProgression, 1000000);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(BalanceMasterTest, NegativePricesNeverPayThePlayer) {
    UseBalance(R"({"itemPriceStart": -500, "itemPriceProgression": -100, "enemyCoin": 20})");
    BalanceMaster::Init();
    // The saved progress and the controller are set up before coins are added; the data folder is
    // empty, so the balance starts from nothing and the last check can count from 1000.
    SaveLoad::Init();
    GameController::Init();
    GameController::CoinsAdd(1000);
    for (int id : {1, 2, 4, 5, 6}) EXPECT_GE(GameController::GetItemPrice(id), 0) << id;
    const int price = GameController::GetItemPrice(1);
    // Spending a negative price would raise the balance: at -500, 1000 coins would become 1500.
    ASSERT_TRUE(GameController::CoinsSpend(price));
    EXPECT_EQ(GameController::Coins(), 1000 - price);
}

TEST_F(BalanceMasterTest, AnOversizedResourceIsRefusedInOneLine) {
    const std::string assets = dataDir_ + "/assets";
    std::filesystem::create_directories(assets);
    {
        // The inner scope closes the stream, so the whole file is on disk before Init reads it.
        std::ofstream out(assets + "/balance.json");
        // The text is valid JSON and an extra member like "pad" is normally ignored, so its size,
        // 2 MiB against a limit of 1024 KiB, is the only ground for refusal.
        out << R"({"itemPriceStart": 1, "pad": ")" << std::string(2 * 1024 * 1024, 'x') << "\"}";
    }
    Engine::Resources::SetRoot(assets);
    log_.Clear();
    BalanceMaster::Init();
    EXPECT_FALSE(BalanceMaster::Initialized());
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(log_.Contains("larger than 1024 KiB")) << (log_.Lines().empty() ? "" : log_.Lines()[0].text);
}
