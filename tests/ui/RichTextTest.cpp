// Colour markup of labels: tags parse, nest, and broken ones stay visible.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using Engine::Color;
using Engine::RichText;

struct Piece {
    std::string text;
    bool coloured;
    Color color;
};

std::vector<Piece> Pieces(const RichText::Result& r) {
    std::vector<Piece> out;
    for (const auto& s : r.spans) out.push_back({r.text.substr(s.begin, s.end - s.begin), s.hasColor, s.color});
    return out;
}

// The hex pair c1 is 193, hence 193/255 for green.
constexpr Color kAmber{1.0f, 193.0f / 255.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

TEST(RichTextTest, ParsesColourTagsAndKeepsBrokenOnesAsText) {
    struct Case {
        const char* source;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"<color=#ffc100>250</color> COINS EARNED", {{"250", true, kAmber}, {" COINS EARNED", false, {}}}},
        {"plain", {{"plain", false, {}}}},
        {"", {}},
        {"<COLOR=#FF0000>a</Color>", {{"a", true, kRed}}},
        {"<color=#ff000080>half</color>", {{"half", true, Color{1, 0, 0, 128.0f / 255.0f}}}},
        {"<color=#ff0000>a<color=#ffc100>b</color>c</color>",
         {{"a", true, kRed}, {"b", true, kAmber}, {"c", true, kRed}}},
        // Unclosed or unopened tags stay in the text as typed.
        {"<color=#ff0000>never closed", {{"<color=#ff0000>never closed", false, {}}}},
        {"stray</color> close", {{"stray</color> close", false, {}}}},
        {"<color=#ff0000>x</color></color>", {{"x", true, kRed}, {"</color>", false, {}}}},
        {"<color=#ff0000><color=#ffc100>in</color>", {{"<color=#ff0000>", false, {}}, {"in", true, kAmber}}},
        // Malformed tags are plain text.
        {"<color=red>x</color>", {{"<color=red>x</color>", false, {}}}},
        {"<color=#12>x</color>", {{"<color=#12>x</color>", false, {}}}},
        {"<color=#ff0000 x", {{"<color=#ff0000 x", false, {}}}},
        {"a < b", {{"a < b", false, {}}}},
    };
    for (const Case& c : cases) {
        RichText::Result r;
        RichText::Parse(c.source, r);
        std::vector<Piece> got = Pieces(r);
        ASSERT_EQ(got.size(), c.expected.size()) << c.source;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.source;
            EXPECT_EQ(got[i].coloured, c.expected[i].coloured) << c.source;
            if (got[i].coloured) {
                EXPECT_NEAR(got[i].color.r, c.expected[i].color.r, 1e-6f) << c.source;
                EXPECT_NEAR(got[i].color.g, c.expected[i].color.g, 1e-6f) << c.source;
                EXPECT_NEAR(got[i].color.b, c.expected[i].color.b, 1e-6f) << c.source;
                EXPECT_NEAR(got[i].color.a, c.expected[i].color.a, 1e-6f) << c.source;
            }
        }
    }
}

TEST(RichTextTest, ReusedResultHoldsOnlyTheLatestText) {
    RichText::Result r;
    RichText::Parse("<color=#ff0000>first</color> text", r);
    RichText::Parse("second", r);
    EXPECT_EQ(r.text, "second");
    ASSERT_EQ(r.spans.size(), 1u);
    EXPECT_FALSE(r.spans[0].hasColor);
}

}  // namespace
