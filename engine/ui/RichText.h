#pragma once
// RichText: the markup of text labels. Only the colour tag is understood:
//   "<color=#rrggbb>...</color>" and "<color=#rrggbbaa>...</color>", nestable.
// A tag that is malformed, or that has no partner (an opening tag never closed, a closing
// tag with nothing open), stays in the text as typed, so a designer sees the mistake.
//
// Parse fills a caller-owned result, reusing its capacity (labels re-parse only on change).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class RichText {
public:
    // A stretch of the visible text, in bytes of Result::text. Spans cover the text in order
    // without gaps; hasColor false means "the label's own colour".
    struct Span {
        uint32_t begin = 0;
        uint32_t end = 0;
        bool hasColor = false;
        Color color;
    };
    struct Result {
        std::string text;
        std::vector<Span> spans;
    };

    static void Parse(std::string_view source, Result& out);
    // Plain text as one uncoloured span (the label's rich-text switch is off).
    static void Plain(std::string_view source, Result& out);

    // "#rrggbb" or "#rrggbbaa" (either case). False leaves color untouched.
    static bool ParseHexColor(std::string_view hex, Color& color);
};

}  // namespace Engine
