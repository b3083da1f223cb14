// LanguageManager: the "languages" table's cell and line rules, lookups by language,
// the logged reasons, and the rows that stop the loading.

#include "LocalizationTestTable.h"

#include "engine/core/Log.h"

#include <fstream>
#include <vector>

namespace {

using LocalizationTesting::LocalizationFixture;
using Olvesk::GameKit::LanguageManager;
using Cells = std::vector<std::string>;

// The reason logged after the id and " - " when a lookup finds nothing, compared word for word.
constexpr const char* MissingKey = "The given key was not present in the dictionary.";

TEST(LocalizationParse, CellRules) {
    struct Case {
        const char* line;
        Cells cells;
    };
    // Worked example for an open quote: in a,"open cell the line ends inside the quotes, so the
    // final l is taken as the closing quote and the cell is "open cel". The step back covers a
    // whole character, so a cell holding one four-byte emoji becomes empty and not a broken
    // sequence.
    const Case cases[] = {
        {"title,Play,Играть", {"title", "Play", "Играть"}},
        // A quoted cell keeps its commas; a comma right after the closing quote only separates.
        {"greet,\"Hello, world\",Привет", {"greet", "Hello, world", "Привет"}},
        {"greet,\"Hello, world\",\"Привет\"", {"greet", "Hello, world", "Привет"}},
        {"a,\"\",b", {"a", "", "b"}},
        // Unquoted characters before an opening quote are dropped.
        {"a,junk\"kept\",b", {"a", "kept", "b"}},
        // The line's end closes an open quote: its last character stands for the quote.
        {"a,\"open cell", {"a", "open cel"}},
        // ... a whole character, however many bytes it takes.
        {"row,\"Привет", {"row", "Приве"}},
        {"row,\"你好世界", {"row", "你好世"}},
        {"row,\"ok 👍", {"row", "ok "}},
        {"row,\"👍", {"row", ""}},
        {"row,Привет", {"row", "Привет"}},
        // A damaged lead byte does not swallow the quote or comma after it.
        {"a,\xf0\"q\",b", {"a", "q", "b"}},
        {"a,\xe2,b", {"a", "\xe2", "b"}},
        // Spaces and tabs belong to their cells; the last character is part of the last cell.
        {"id, spaced \t,x", {"id", " spaced \t", "x"}},
        {"id,\\n stays escaped here", {"id", "\\n stays escaped here"}},
        {"only", {"only"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageManager::Parse(c.line), c.cells) << "line: " << c.line;
}

using Localization = LocalizationFixture;

TEST_F(Localization, LooksUpTheCurrentLanguageAndLogsWhatIsMissing) {
    Load("key,en,ru\ntitle,Play,Играть\n");
    // Starts after the load, so the line counts below cover lookups alone.
    Engine::Log::Capture log;

    Language("ru");
    EXPECT_EQ(Get("title"), "Играть");
    Language("en");
    EXPECT_EQ(Get("title"), "Play");
    // Successful lookups leave no trace in the log.
    EXPECT_EQ(log.Lines().size(), 0u);

    Language("de");
    EXPECT_EQ(Get("title"), "title") << "no fallback to another language";
    Language("en");
    EXPECT_EQ(Get("Title"), "Title") << "ids compare case-sensitively";
    // One line for each failed lookup, in order. Fatal, because the next checks index both lines.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, std::string("title - ") + MissingKey);
    EXPECT_EQ(log.Lines()[1].text, std::string("Title - ") + MissingKey);
}

TEST_F(Localization, TextsTurnBackslashNIntoLineBreaksButIdsAndCodesStayAsWritten) {
    // In the C++ literal a double backslash followed by n writes two characters into the table,
    // while a single one ends the row. The header thus has a language code containing a backslash,
    // and the last row an id containing one.
    Load("key,en,e\\nx\nlines,Line one\\nLine two,a\\nb\nid\\n,x\n");
    Language("en");
    EXPECT_EQ(Get("lines"), "Line one\nLine two");
    // The code has to be given with the backslash as written in the header, since only texts are
    // converted.
    Language("e\\nx");
    EXPECT_EQ(Get("lines"), "a\nb");
    Language("en");
    EXPECT_EQ(Get("id\\n"), "x");
}

TEST_F(Localization, CrLfBlankAndShortLinesReadLikeThePlainFile) {
    const std::string plain = "key,en,ru\ntitle,Play,Играть\ngreet,\"Hello, world\",Привет\n";
    // The same rows with CR LF endings, plus blank lines, spaces and the stray lines "ab" and "x"
    // in between. None of these may become a row or leave a carriage return in a text.
    const std::string messy =
        "key,en,ru\r\n\r\nab\r\ntitle,Play,Играть\r\n\n  \nx\r\ngreet,\"Hello, world\",Привет\r\n\r\n";
    for (const std::string& table : {plain, messy}) {
        // Drops the table of the previous pass, so the second one is judged by its own load.
        LanguageManager::ResetStatics();
        Engine::Log::Capture log;
        Load(table);
        Language("ru");
        EXPECT_EQ(Get("title"), "Играть");
        EXPECT_EQ(Get("greet"), "Привет");
        Language("en");
        EXPECT_EQ(Get("greet"), "Hello, world");
        // Short lines after the header are skipped without a word, unlike those before it, which
        // the next test covers.
        EXPECT_EQ(log.Lines().size(), 0u);
    }
    // Two characters are short even when they take four bytes.
    LanguageManager::ResetStatics();
    Load("key,ru\nид\ntitle,Играть\n");
    Language("ru");
    EXPECT_EQ(Get("title"), "Играть");
}

TEST_F(Localization, BlankLinesBeforeTheHeaderAreSkippedOtherShortOnesReported) {
    struct Case {
        const char* what;
        const char* table;
        std::size_t errors;
    };
    // Lines of whitespace before the header cost nothing. The stray "ab" is reported as one error,
    // but the header after it is still found and the table loads.
    const Case cases[] = {
        {"one blank line", "\nkey,en,ru\ntitle,Play,Играть\n", 0},
        {"CR LF and spaces", "\r\n  \r\n\t\nkey,en,ru\r\ntitle,Play,Играть\r\n", 0},
        {"a stray short line", "ab\n\nkey,en,ru\ntitle,Play,Играть\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageManager::ResetStatics();
        Engine::Log::Capture log;
        Load(c.table);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(log.Contains("short lines before its header"));
        }
        Language("ru");
        EXPECT_EQ(Get("title"), "Играть");
        Language("en");
        EXPECT_EQ(Get("title"), "Play");
        EXPECT_EQ(Get("key"), "key") << "the header is no row";
    }
}

TEST_F(Localization, RowsMayStopEarly) {
    // The header offers three languages, but one row stops after English and the other has only
    // its id. A short row is allowed; each text it lacks counts as a missing key on lookup.
    Load("key,en,ru,de\nfew,Few\nbare\n");
    Engine::Log::Capture log;
    Language("en");
    EXPECT_EQ(Get("few"), "Few");
    Language("ru");
    EXPECT_EQ(Get("few"), "few");
    EXPECT_EQ(Get("bare"), "bare") << "an id-only row has no texts";
    // One miss for "few" in Russian and one for "bare"; the English lookup of "few" succeeded.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, MissingKey), 2u);
}

TEST_F(Localization, DuplicateIdOrTooManyTextsStopTheLoadingAtThatRow) {
    struct Case {
        const char* what;
        const char* table;
        const char* inError;
    };
    // In the blank header case the empty line is skipped and "before" becomes the header, with no
    // language columns at all. The row "wide,one" then has one text too many and stops the
    // loading.
    const Case cases[] = {
        {"duplicate id", "key,en\nbefore,B\nbefore,again\nafter,A\n", "'before'"},
        {"too many texts", "key,en\nbefore,B\nwide,one,two\nafter,A\n", "'wide'"},
        {"blank header", "\nbefore\nwide,one\nafter,A\n", "'wide'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageManager::ResetStatics();
        Engine::Log::Capture log;
        // A bad row is logged and not thrown, and the table still counts as loaded with whatever
        // came before that row.
        EXPECT_NO_THROW(Load(c.table));
        EXPECT_TRUE(LanguageManager::IsLoaded());
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.inError)) << log.Lines()[0].text;

        Language("en");
        // Removes the load error, so the last count sees only the lookups that follow.
        log.Clear();
        const std::string before = Get("before");
        // The first two tables hold "before" as a row and give "B". In the third it is the header,
        // so the id comes back instead.
        EXPECT_TRUE(before == "B" || before == "before");
        EXPECT_EQ(Get("after"), "after") << "the rest of the file is not read";
        EXPECT_EQ(log.Count(Engine::LogLevel::Info, "after - "), 1u);
    }
    // The rows before the bad one stay loaded.
    LanguageManager::ResetStatics();
    // The first row with an id wins: the duplicate stops the loading before its text "again" could
    // replace "B".
    Load("key,en\nbefore,B\nbefore,again\n");
    Language("en");
    EXPECT_EQ(Get("before"), "B");
}

TEST_F(Localization, MissingTableAndLookupsBeforeInit) {
    Engine::Log::Capture log;
    EXPECT_FALSE(LanguageManager::IsLoaded());
    // A lookup without any table doesn't fail: it returns the id and logs a line, just as for an
    // unknown id.
    EXPECT_EQ(Get("play"), "play");
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "play - "), 1u);

    // A missing file leaves an empty table that counts as loaded, so from here on lookups give the
    // ordinary missing key reason.
    LanguageManager::Init();  // no languages.csv under the root
    EXPECT_TRUE(LanguageManager::IsLoaded()) << "an empty table exists";
    log.Clear();
    EXPECT_EQ(Get("play"), "play");
    EXPECT_TRUE(log.Contains(std::string("play - ") + MissingKey));
}

TEST_F(Localization, ReloadRereadsAndNotifiesSubscribersInOrder) {
    Load("key,en\ntitle,Old\n");
    // Each callback adds its own number, so the vector shows both how often and in which order
    // they ran.
    std::vector<int> order;
    auto first = LanguageManager::onReload.Add([&] { order.push_back(1); });
    auto second = LanguageManager::onReload.Add([&] { order.push_back(2); });
    Language("en");

    // Reload works from the loaded resource: a changed file is read only by Init.
    WriteTable("key,en\ntitle,New\n");
    LanguageManager::Reload();
    // Still the old text, although the file on disk now says "New".
    EXPECT_EQ(Get("title"), "Old");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // The callbacks refer to a local vector, so they must be removed before the test returns; a
    // later Reload would otherwise write to a dead object.
    LanguageManager::onReload.Remove(first);
    LanguageManager::onReload.Remove(second);
}

TEST_F(Localization, OverrideForcesAndSavesTheLanguage) {
    // Both fields are set before the load, since loading is what applies them: no language is
    // chosen between Load and the checks.
    LanguageManager::overrideLanguage = true;
    LanguageManager::overrideLanguageKey = "ru";
    Load("key,en,ru\ntitle,Play,Играть\n");
    // The forced code also ends up in the settings, replacing the player's choice and not just
    // hiding it for lookups.
    EXPECT_EQ(Olvesk::GameKit::Settings::LangCode(), "ru");
    EXPECT_EQ(Get("title"), "Играть");
}

TEST_F(Localization, OffersFifteenLanguagesWithTheirOwnNames) {
    ASSERT_EQ(LanguageManager::LangCodes.size(), 15u);
    ASSERT_EQ(LanguageManager::LangNames.size(), 15u);
    // Codes and names are two lists matched by position, so an entry added to one needs its
    // partner at the same index in the other.
    EXPECT_EQ(LanguageManager::LangCodes[1], "ru");
    EXPECT_EQ(LanguageManager::LangNames[1], "Русский");
    EXPECT_EQ(LanguageManager::LangCodes[13], "zh_Hans");
    EXPECT_EQ(LanguageManager::LangNames[14], "漢語");
}

// The shipped table: every id the scenes use, a text in every offered language.
TEST_F(Localization, ShippedTableIsCompleteInEveryLanguage) {
    // Binary mode keeps the bytes as they are on disk, line endings included.
    std::ifstream file(shippedAssets + "/languages.csv", std::ios::binary);
    ASSERT_TRUE(file) << "assets/languages.csv is missing";
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Starts before the load, so that errors in the table itself are caught too.
    Engine::Log::Capture log;
    Load(text);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // A list kept by hand: an id that a scene starts to use is checked only once it is added here.
    const char* ids[] = {"play",          "restart",     "next",           "merge",        "hint",
                         "vibration",     "level",       "level_complete", "level_failed", "you_win",
                         "you_lose",      "coins",       "pistol",         "rifle",        "shotgun",
                         "fire_booster",  "ice_booster", "dirt_booster",   "acid_booster", "tagline",
                         "level_unbuilt", "back_to_menu"};
    for (const std::string& code : LanguageManager::LangCodes) {
        Language(code);
        for (const char* id : ids) {
            const std::string t = Get(id);
            // A missing text returns its id, which isn't empty, so this finds only blank cells.
            // Missing ones are caught by the log count after the loop.
            EXPECT_FALSE(t.empty()) << code << " " << id;
            // A quote left in a text points to a cell whose quoting in the table went wrong.
            EXPECT_EQ(t.find('"'), std::string::npos) << code << " " << id;
        }
    }
    // 15 languages times 22 ids make 330 lookups, and a single miss among them would leave an Info
    // line.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 0u) << "some id lacks a language";

    Language("ru");
    EXPECT_EQ(Get("play"), "Играть");
    // The line break checks the conversion of the escaped form on real data, here and in the
    // German hint, which also has a comma inside its text.
    EXPECT_EQ(Get("fire_booster"), "Огненный\nбустер");
    Language("de");
    EXPECT_EQ(Get("hint"), "Halten und ziehen,\num zu zielen und zu schießen");
}

}  // namespace
