/*
 * Counts errors, gives every line to each registered capture, and writes it to stderr when there
 * is no capture or at least one asks for echo. A capture enters the shared list in its constructor
 * and leaves it in its destructor, so Write reaches only living ones.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
std::vector<Log::Capture*>& Captures() {
    // Built on first use, so logging works even during static initialization.
    static std::vector<Log::Capture*> captures;
    return captures;
}
std::size_t& Errors() {
    static std::size_t errors = 0;
    return errors;
}
}  // namespace

std::size_t Log::ErrorCount() { return Errors(); }

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++Errors();
    // With two captures, one echoing and one not, both store the line and it is printed once.
    bool echo = Captures().empty();
    for (Capture* c : Captures()) {
        c->lines_.push_back(LogLine{level, std::string(text)});
        echo = echo || c->echo_;
    }
    if (echo) {
        // Written by length because a string_view need not end in a null character.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

Log::Capture::Capture(bool echo) : echo_(echo) { Captures().push_back(this); }

Log::Capture::~Capture() {
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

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
    for (const LogLine& l : lines_)
        n += (l.level == level && l.text.find(text) != std::string::npos) ? 1 : 0;
    return n;
}

}  // namespace Engine
