#pragma once
// PooledString: a std::string for text that is copied whenever its object is spawned (object
// names, effect names a template configures). When the text is too long for the string's
// inline buffer (10 characters in 32-bit libc++, 15 in libstdc++), a copy takes its storage
// from a bin of spare buffers, and a destroyed string gives its storage back, so spawning
// and destroying in steady state takes nothing from the heap. Main thread only, like the
// objects that hold these.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class SpareStrings {
public:
    static constexpr std::size_t kMax = 256;          // buffers waiting at most
    static constexpr std::size_t kMaxCapacity = 256;  // larger buffers go back to the heap

    // to = from, in to's own storage or a spare buffer when to has too little.
    static void Assign(std::string& to, std::string_view from) {
        if (from.size() > to.capacity() && !gone_) {
            std::vector<std::string>& spare = Get().strings;
            for (std::size_t i = spare.size(); i-- > 0;)
                if (spare[i].capacity() >= from.size()) {
                    std::string taken;
                    taken.swap(spare[i]);
                    if (i + 1 != spare.size()) spare[i].swap(spare.back());
                    spare.pop_back();
                    Give(to);
                    to.swap(taken);
                    break;
                }
        }
        to.assign(from.data(), from.size());
    }

    // Empties s; its heap storage, if it has any, waits for the next Assign (when there is room).
    static void Give(std::string& s) {
        s.clear();
        if (gone_ || s.capacity() <= InlineCapacity() || s.capacity() > kMaxCapacity) return;
        Bin& bin = Get();
        if (bin.strings.size() < kMax) bin.strings.push_back(std::move(s));
    }

    // Buffers waiting.
    static std::size_t Waiting() { return gone_ ? 0 : Get().strings.size(); }

private:
    struct Bin {
        std::vector<std::string> strings;
        Bin() { strings.reserve(kMax); }
        ~Bin() { gone_ = true; }
    };
    static Bin& Get() {
        static Bin bin;
        return bin;
    }
    static std::size_t InlineCapacity() {
        static const std::size_t capacity = std::string().capacity();
        return capacity;
    }
    static inline bool gone_ = false;  // trivially destructible: readable while statics go
};

class PooledString {
public:
    PooledString() = default;
    PooledString(std::string text) : text_(std::move(text)) {}  // NOLINT: a name is given as a string
    PooledString(const PooledString& other) { SpareStrings::Assign(text_, other.text_); }
    PooledString(PooledString&& other) noexcept : text_(std::move(other.text_)) {}
    PooledString& operator=(const PooledString& other) {
        if (this != &other) SpareStrings::Assign(text_, other.text_);
        return *this;
    }
    PooledString& operator=(PooledString&& other) noexcept {
        if (this != &other) {
            SpareStrings::Give(text_);
            text_ = std::move(other.text_);
        }
        return *this;
    }
    ~PooledString() { SpareStrings::Give(text_); }

    const std::string& Str() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT: reads as the text it holds

private:
    std::string text_;
};

}  // namespace Engine
