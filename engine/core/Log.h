#pragma once
// Log: plain text lines at two levels (information, error). Lines go to stderr unless
// a Capture is alive; a Capture collects every line written during its lifetime so
// tests can read what the game reported. Process-wide: it outlives Apps on purpose,
// so one capture can watch a whole App's life.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // Error lines written so far in this process; lets a caller tell whether a step it ran
    // already explained its own failure.
    static std::size_t ErrorCount();

    // Collects lines while alive (nested captures each see every line). With
    // echo = false the lines are not also written to stderr.
    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogLine>& Lines() const { return lines_; }
        bool Contains(std::string_view text) const;  // any line containing text
        std::size_t Count(LogLevel level) const;
        std::size_t Count(LogLevel level, std::string_view text) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<LogLine> lines_;
        bool echo_;
    };
};

}  // namespace Engine
