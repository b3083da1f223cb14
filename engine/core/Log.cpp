/*
 * Each line passes through `Write`, which escapes control characters, counts errors, stores a copy
 * in each live capture and then decides whether stderr gets it too. Captures add themselves to a
 * shared list on construction and leave it on destruction, so the list points only at live ones.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Engine {

namespace {
// A function-local static is built on first use, so logging also works while other globals are
// still being initialised.
std::vector<Log::Capture*>& Captures() {
    static std::vector<Log::Capture*> captures;
    return captures;
}
std::size_t& Errors() {
    static std::size_t errors = 0;
    return errors;
}

// Lets `Write` skip building a new string for ordinary lines. It must flag exactly the bytes that
// `Escaped` rewrites.
bool NeedsEscape(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where `char` is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test,
        // so UTF-8 text would count as control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return true;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return true;
    }
    return false;
}

// Lines often repeat bytes from data files (ids, paths, names): control characters there
// could fake further lines or drive the terminal, so they are written as \n, \t, \xNN, and
// the C1 controls (U+0080..U+009F) as \u0080..\u009f.
std::string Escaped(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // The high four bits come first: byte 0x1b gives digits 1 and b, written `\x1b`.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            const auto next = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += hex[next >> 4];
            out += hex[next & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::size_t Log::ErrorCount() { return Errors(); }

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
    std::string escaped;
    if (NeedsEscape(raw)) escaped = Escaped(raw);
    // An empty `escaped` means nothing needed rewriting, since escaping only lengthens text. The
    // view may point into `escaped`, which therefore has to live until the end of the function.
    const std::string_view text = escaped.empty() ? raw : std::string_view(escaped);
    if (level == LogLevel::Error) ++Errors();
    // With no capture the line is echoed; otherwise one capture asking for echo is enough, and it
    // is still printed once.
    bool echo = Captures().empty();
    for (Capture* c : Captures()) {
        c->lines_.push_back(LogLine{level, std::string(text)});
        echo = echo || c->echo_;
    }
    if (echo) {
        // A `string_view` need not end in a null, so the length is passed explicitly.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

Log::Capture::Capture(bool echo) : echo_(echo) { Captures().push_back(this); }

Log::Capture::~Capture() {
    auto& list = Captures();
    // Removal goes by address, so captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Matches the stored, escaped text: a search for a real newline finds nothing, while a backslash
// followed by n does.
bool Log::Capture::Contains(std::string_view text) const {
    for (const LogLine& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::Capture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const LogLine& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

std::size_t Log::Capture::Count(LogLevel level, std::string_view text) const {
    std::size_t n = 0;
    for (const LogLine& l : lines_) n += (l.level == level && l.text.find(text) != std::string::npos) ? 1 : 0;
    return n;
}

}  // namespace Engine
