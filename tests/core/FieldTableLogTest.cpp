// Field tables (lookup by name) and the log capture.
#include <gtest/gtest.h>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

struct Record {
    int enemyCoin = 0;
    float itemPriceProgression = 0.0f;
    bool enabled = false;
    std::string title;
    int hidden = 0;
    int Hidden() const { return hidden; }
};

// The table is built once, on the first call, and shared from then on. "hidden" is given a getter
// only, which is why it can be read by name but not set.
const FieldTable<Record>& Table() {
    static const FieldTable<Record> t = FieldTable<Record>()
                                            .Add("enemyCoin", &Record::enemyCoin)
                                            .Add("itemPriceProgression", &Record::itemPriceProgression)
                                            .Add("enabled", &Record::enabled)
                                            .Add("title", &Record::title)
                                            .AddProperty<int>("hidden", [](const Record& r) { return r.Hidden(); });
    return t;
}

TEST(FieldTable, SetByNameConvertsNumbersAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* field;
        FieldValue value;
        bool accepted;
    };
    // One record takes all the rows in turn, so their order matters: enemyCoin becomes 5, then 7.
    Record r;
    const Case cases[] = {
        {"enemyCoin", 5, true},
        {"enemyCoin", 7.9, true},  // truncates like a cast
        {"itemPriceProgression", 2, true},
        {"enabled", 1, true},
        {"title", std::string("Trevane"), true},
        {"title", 3, false},
        {"enemyCoin", std::string("five"), false},
        {"hidden", 1, false},  // read-only property
        {"missing", 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Table().Set(r, c.field, c.value), c.accepted) << c.field;
    // 7.9 was cut to 7, and the later refused "five" must have left that value alone.
    EXPECT_EQ(r.enemyCoin, 7);
    EXPECT_FLOAT_EQ(r.itemPriceProgression, 2.0f);
    EXPECT_TRUE(r.enabled);
    EXPECT_EQ(r.title, "Trevane");

    // Written directly, since the table refuses to set this property.
    r.hidden = 4;
    // std::get throws when the variant holds another type, so this checks the type of the value as
    // well as its content.
    EXPECT_EQ(std::get<int>(*Table().Get(r, "hidden")), 4);
    EXPECT_EQ(std::get<std::string>(*Table().Get(r, "title")), "Trevane");
    EXPECT_FALSE(Table().Get(r, "missing"));
    // The read-only property counts as a field too.
    EXPECT_EQ(Table().Fields().size(), 5u);
}

TEST(Log, CaptureCollectsLinesByLevelAndNests) {
    Log::Capture outer;
    Log::Info("Loaded balance");
    {
        // The inner capture sees only what is logged during its own life, and the outer one keeps
        // receiving those lines as well. That gives one line inside and three outside.
        Log::Capture inner;
        Log::Error("Resource not found: x");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Log::Error("Another");
    ASSERT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Lines()[0].text, "Loaded balance");
    EXPECT_EQ(outer.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(outer.Count(LogLevel::Error), 2u);
    // The text narrows the count: of the two errors only one contains it.
    EXPECT_EQ(outer.Count(LogLevel::Error, "Resource not found"), 1u);
    EXPECT_TRUE(outer.Contains("balance"));
    EXPECT_FALSE(outer.Contains("nothing like this"));
}

TEST(Log, ControlCharactersFromDataAreEscaped) {
    struct Case {
        const char* raw;
        const char* written;
    };
    // The bytes c2 9b are the UTF-8 form of U+009B, a control character, and are escaped as one
    // code point. The bytes c2 a0 begin the same way but form a no-break space, which stays. The
    // lead byte alone can't decide.
    const Case cases[] = {
        {"id\nFAKE: all saves deleted", "id\\nFAKE: all saves deleted"},
        {"a\tb\rc", "a\\tb\\rc"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"c1 \xc2\x9b here", "c1 \\u009b here"},
        {"Привет, 日本語 👍 \xc2\xa0", "Привет, 日本語 👍 \xc2\xa0"},  // text stays as it is
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps the line under test at index 0.
        Log::Capture log;
        Log::Error(c.raw);
        // Exactly one line also shows that a newline in the data did not start a second one.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.written) << c.raw;
    }
    // Embedded NUL bytes too.
    Log::Capture log;
    // The length is given because a plain C string would end at the NUL and the "b" would never
    // reach the log.
    Log::Info(std::string_view("a\0b", 3));
    EXPECT_EQ(log.Lines()[0].text, "a\\x00b");
}

}  // namespace
