// Text shaping, layout and the missing-glyph placeholder, with the system fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"

namespace {

using namespace Engine;

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibrary::Reset(); }
    void TearDown() override { FontLibrary::Reset(); }

    // The index in the default chain of the font loaded from fileName, or -1.
    static int ChainIndexOf(const char* fileName) {
        auto chain = FontLibrary::Get().Chain();
        for (size_t i = 0; i < chain.size(); ++i)
            if (chain[i]->Path().find(fileName) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    static void Shape(std::string_view utf8, std::vector<ShapedGlyph>& out) {
        std::vector<char32_t> cps;
        std::vector<uint32_t> offsets;
        TextShaper::DecodeUtf8(utf8, cps, offsets);
        FontLibrary::Get().Shaper().Shape(cps, FontLibrary::Get().Chain(), out);
    }
    static TextLayout Lay(std::string_view text, TextLayoutSettings settings = {}, Rect rect = Rect{0, 0, 1000, 100}) {
        RichText::Result rich;
        RichText::Parse(text, rich);
        TextLayout layout;
        layout.Build(rich, settings, rect);
        return layout;
    }
};

TEST_F(TextTest, DevanagariAndThaiAreShapedIntoGlyphsOfTheirFonts) {
    int deva = ChainIndexOf("NotoSansDevanagari");
    int thai = ChainIndexOf("NotoSansThai");
    if (deva < 0 || thai < 0) GTEST_SKIP() << "Noto Devanagari/Thai fonts not installed (fonts-noto-core)";

    std::vector<ShapedGlyph> glyphs;
    // "हिन्दी": the vowel sign ि is drawn before the consonant it follows, and न् + द forms a
    // conjunct, so real shaping differs from one glyph per code point in cmap order.
    Shape("हिन्दी", glyphs);
    ASSERT_FALSE(glyphs.empty());
    const Font& devaFont = *FontLibrary::Get().Chain()[static_cast<size_t>(deva)];
    std::vector<uint32_t> nominal;
    for (char32_t cp : std::u32string(U"हिन्दी")) nominal.push_back(devaFont.GlyphFor(cp));
    std::vector<uint32_t> shaped;
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_EQ(g.font, deva);
        EXPECT_FALSE(g.Missing());
        shaped.push_back(g.glyph);
    }
    EXPECT_NE(shaped, nominal);
    EXPECT_GT(glyphs.front().cluster + glyphs.back().cluster, 0u);

    // Thai: a tone mark sits on its consonant (zero advance, raised).
    Shape("น้ำ", glyphs);
    ASSERT_FALSE(glyphs.empty());
    bool markPlacedOnBase = false;
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_EQ(g.font, thai);
        EXPECT_FALSE(g.Missing());
        if (g.advance == 0.0f) markPlacedOnBase = true;
    }
    EXPECT_TRUE(markPlacedOnBase);
}

TEST_F(TextTest, EveryLanguageNameOfThePickerHasItsGlyphs) {
    if (FontLibrary::Get().Chain().empty()) GTEST_SKIP() << "no fonts installed";
    const char* names[] = {"English", "Русский", "Deutsch",   "Español", "français", "हिन्दी", "Italiano", "日本語",
                           "한국어",  "polski",  "Português", "ไทย",     "Türkçe",   "汉语",  "漢語"};
    Log::Capture capture;
    for (const char* name : names) {
        TextLayout layout = Lay(name);
        EXPECT_EQ(layout.PlaceholderCount(), 0) << name;
        EXPECT_GT(layout.Glyphs().size(), 0u) << name;
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(TextTest, ACharacterNoFontHasDrawsAPlaceholderBoxAndIsReportedOnce) {
    std::string latin = FontLibrary::Get().FindFontFile("DejaVuSans.ttf");
    if (latin.empty()) GTEST_SKIP() << "DejaVu Sans not installed (fonts-dejavu-core)";
    FontLibrary::Get().SetChain({Font::Load(latin)});

    Log::Capture capture;
    TextLayout layout = Lay("aไb");
    TextLayout again = Lay("ไไ");
    EXPECT_EQ(layout.PlaceholderCount(), 1);
    EXPECT_EQ(again.PlaceholderCount(), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("U+0E44"));

    // The box is real ink in the atlas and takes a place between its neighbours.
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    const LaidGlyph& box = layout.Glyphs()[1];
    EXPECT_TRUE(box.placeholder);
    EXPECT_GT(box.rect.width, 0.0f);
    EXPECT_GT(box.rect.x, layout.Glyphs()[0].rect.x);
    EXPECT_LT(box.rect.x, layout.Glyphs()[2].rect.x);
    const Texture2D& atlas = FontLibrary::Get().Atlas().Texture();
    EXPECT_EQ(atlas.Format(), TextureFormat::R8);
    int px = static_cast<int>(box.uv.x * static_cast<float>(atlas.Width()));
    int py = static_cast<int>((box.uv.y + box.uv.height * 0.5f) * static_cast<float>(atlas.Height()));
    EXPECT_GT(atlas.GetPixel(px, py).a, 0.5f);  // left edge of the hollow box
}

TEST_F(TextTest, FontsFolderFromTheEnvironmentComesFirst) {
    std::string system = FontLibrary::Get().FindFontFile("DejaVuSans.ttf");
    if (system.empty()) GTEST_SKIP() << "DejaVu Sans not installed (fonts-dejavu-core)";
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("trevane-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    fs::copy_file(system, dir / "sub" / "NotoSans-Regular.ttf", fs::copy_options::overwrite_existing);
    ::setenv("TREVANE_FONTS_DIR", ("/nonexistent:" + dir.string()).c_str(), 1);
    FontLibrary::Reset();
    auto chain = FontLibrary::Get().Chain();
    ::unsetenv("TREVANE_FONTS_DIR");
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(fs::path(chain[0]->Path()), dir / "sub" / "NotoSans-Regular.ttf");
    FontLibrary::Reset();
    fs::remove_all(dir);
}

TEST_F(TextTest, FontsFoldersAreSearchedToALimitedDepth) {
    std::string system = FontLibrary::Get().FindFontFile("DejaVuSans.ttf");
    if (system.empty()) GTEST_SKIP() << "DejaVu Sans not installed (fonts-dejavu-core)";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("trevane-deep-fonts-" + std::to_string(::getpid()));
    // A file in the deepest searched level is found; one a level further down is not.
    fs::path deepest = dir;
    for (int level = 1; level < FontLibrary::MaxFolderDepth; ++level) deepest /= "d";
    fs::create_directories(deepest / "d");
    fs::copy_file(system, deepest / "Found.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(system, deepest / "d" / "TooDeep.ttf", fs::copy_options::overwrite_existing);
    fs::create_directory_symlink(dir, deepest / "loop");  // never followed
    ::setenv("TREVANE_FONTS_DIR", dir.string().c_str(), 1);
    FontLibrary::Reset();
    EXPECT_EQ(fs::path(FontLibrary::Get().FindFontFile("Found.ttf")), deepest / "Found.ttf");
    EXPECT_EQ(FontLibrary::Get().FindFontFile("TooDeep.ttf"), "");
    ::unsetenv("TREVANE_FONTS_DIR");
    FontLibrary::Reset();
    fs::remove_all(dir);
}

TEST_F(TextTest, WithNoFontAtAllEveryCharacterIsABox) {
    FontLibrary::Get().SetChain({});
    Log::Capture capture;
    TextLayout layout = Lay("OK");
    EXPECT_EQ(layout.PlaceholderCount(), 2);
    EXPECT_EQ(layout.Glyphs().size(), 2u);
}

TEST_F(TextTest, LinesWrapAtSpacesOrBetweenCjkCharactersAndAlign) {
    if (FontLibrary::Get().Chain().empty()) GTEST_SKIP() << "no fonts installed";
    TextLayoutSettings settings;
    settings.fontSize = 20.0f;
    float wordWidth = Lay("three", settings).PreferredWidth();

    // Room for about one word per line.
    Rect narrow{0, 0, wordWidth * 1.4f, 200};
    settings.alignment = TextAnchor::UpperRight;
    TextLayout words = Lay("one two three", settings, narrow);
    EXPECT_EQ(words.LineCount(), 3);
    float rightmost = 0.0f;
    for (const LaidGlyph& g : words.Glyphs()) rightmost = std::max(rightmost, g.rect.x + g.rect.width);
    EXPECT_NEAR(rightmost, narrow.width, settings.fontSize * 0.2f);

    // No spaces in Japanese: the line breaks between characters.
    TextLayout cjk = Lay("日本語日本語日本語", settings, Rect{0, 0, settings.fontSize * 3.5f, 200});
    EXPECT_EQ(cjk.LineCount(), 3);

    // Hard breaks, and overflow mode never wraps.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lay("one two three", settings, narrow).LineCount(), 1);
    EXPECT_EQ(Lay("one\ntwo\n\nthree", settings, narrow).LineCount(), 4);

    // Middle alignment centres the block vertically.
    settings.alignment = TextAnchor::MiddleCenter;
    TextLayout centred = Lay("mid", settings, Rect{0, 0, 300, 300});
    float top = 0.0f;
    float bottom = 1e9f;
    for (const LaidGlyph& g : centred.Glyphs()) {
        top = std::max(top, g.rect.y + g.rect.height);
        bottom = std::min(bottom, g.rect.y);
    }
    EXPECT_NEAR((top + bottom) * 0.5f, 150.0f, settings.fontSize * 0.4f);
}

}  // namespace
