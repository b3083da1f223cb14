/*
 * Turns label markup into visible text plus colour spans. Parse makes three passes: it cuts the
 * source into text and tag tokens, pairs the tags with a stack, then replays the tokens, writing
 * text under the innermost paired colour. Settling the pairs before any output lets an unpaired
 * tag come out as ordinary text. Plain skips all this but fills the same kind of result, so a
 * layout can read either one.
 */
#include "engine/ui/RichText.h"

namespace Engine {

namespace {

enum class TokenKind : uint8_t { Text, Open, Close };

struct Token {
    TokenKind kind;
    uint32_t begin;  // source bytes
    uint32_t end;
    Color color;
    bool matched = false;
};

// Only s is lowered, so prefix has to be lower case already. The caller keeps at within s.size();
// beyond it the unsigned subtraction would wrap round and the length check would pass.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads an opening colour tag at `at`; returns its length or 0 when it is not one.
size_t ReadOpenTag(std::string_view s, size_t at, Color& color) {
    constexpr std::string_view kOpen = "<color=";
    if (!StartsWithNoCase(s, at, kOpen)) return 0;
    size_t close = s.find('>', at + kOpen.size());
    if (close == std::string_view::npos) return 0;
    std::string_view value = s.substr(at + kOpen.size(), close - at - kOpen.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!RichText::ParseHexColor(value, color)) return 0;
    // A tag with an unquoted six-digit colour gives 15: 7 bytes of prefix, 7 of value and the
    // closing bracket.
    return close + 1 - at;
}

// A piece that continues the last span in the same colour lengthens it. Plain text, an unpaired
// tag and more plain text thus end as one span.
void AppendLiteral(RichText::Result& out, std::string_view piece, bool hasColor, const Color& color) {
    if (piece.empty()) return;
    uint32_t begin = static_cast<uint32_t>(out.text.size());
    out.text.append(piece);
    uint32_t end = static_cast<uint32_t>(out.text.size());
    if (!out.spans.empty()) {
        RichText::Span& last = out.spans.back();
        bool same = last.hasColor == hasColor && (!hasColor || last.color == color);
        if (same && last.end == begin) {
            last.end = end;
            return;
        }
    }
    out.spans.push_back(RichText::Span{begin, end, hasColor, hasColor ? color : Color{}});
}

}  // namespace

bool RichText::ParseHexColor(std::string_view hex, Color& color) {
    if (hex.empty() || hex[0] != '#') return false;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 1 when only six digits are given. Values collect here first, so a bad digit
    // further on cannot leave a half-written colour: #ff8000 gives 1, 128/255, 0 and 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]);
        int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    color = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void RichText::Plain(std::string_view source, Result& out) {
    out.text.assign(source);
    out.spans.clear();
    if (!source.empty()) out.spans.push_back(Span{0, static_cast<uint32_t>(source.size()), false, Color{}});
}

void RichText::Parse(std::string_view source, Result& out) {
    // Cleared before source is read, so source must not be a view into out.text.
    out.text.clear();
    out.spans.clear();

    // Pass 1: split into plain runs and candidate tags.
    std::vector<Token> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t upTo) {
        if (upTo > textStart)
            tokens.push_back(
                Token{TokenKind::Text, static_cast<uint32_t>(textStart), static_cast<uint32_t>(upTo), Color{}});
    };
    constexpr std::string_view kClose = "</color>";
    for (size_t i = 0; i < source.size();) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        Color color;
        if (size_t len = ReadOpenTag(source, i, color)) {
            flushText(i);
            tokens.push_back(Token{TokenKind::Open, static_cast<uint32_t>(i), static_cast<uint32_t>(i + len), color});
            i += len;
            textStart = i;
        } else if (StartsWithNoCase(source, i, kClose)) {
            flushText(i);
            tokens.push_back(
                Token{TokenKind::Close, static_cast<uint32_t>(i), static_cast<uint32_t>(i + kClose.size()), Color{}});
            i += kClose.size();
            textStart = i;
        } else {
            // Only this one byte is passed over, so a real tag beginning inside a malformed one is
            // still found.
            ++i;
        }
    }
    flushText(source.size());

    // Pass 2: pair tags like brackets; the unpaired ones fall back to text.
    std::vector<size_t> open;
    for (size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind == TokenKind::Open) {
            open.push_back(t);
        } else if (tokens[t].kind == TokenKind::Close && !open.empty()) {
            // A closing tag takes the most recent opening tag still free. With two opened and one
            // closed, the inner one is paired and the outer one stays text.
            tokens[open.back()].matched = true;
            tokens[t].matched = true;
            open.pop_back();
        }
    }

    // Pass 3: emit visible text with the innermost colour in force.
    std::vector<Color> stack;
    for (const Token& tok : tokens) {
        if (tok.matched && tok.kind == TokenKind::Open) {
            stack.push_back(tok.color);
        } else if (tok.matched && tok.kind == TokenKind::Close) {
            // A matched close follows its matched open, so the stack holds an entry here.
            stack.pop_back();
        } else {
            AppendLiteral(out, source.substr(tok.begin, tok.end - tok.begin), !stack.empty(),
                          stack.empty() ? Color{} : stack.back());
        }
    }
}

}  // namespace Engine
