#pragma once
// Reference save files under tests/data/formats and small byte-patching helpers for
// building damaged or variant copies of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace FlowTest {

using Bytes = std::vector<std::uint8_t>;

inline std::string VectorPath(std::string_view name) {
    return std::string(TREVANE_TEST_DATA_DIR) + "/formats/" + std::string(name);
}

inline Bytes ReadVector(std::string_view name) {
    std::ifstream in(VectorPath(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing vector " << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes of a string literal, embedded NULs included (no terminator).
template <std::size_t N>
Bytes B(const char (&s)[N]) {
    return Bytes(s, s + N - 1);
}
inline Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

inline Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Replaces the one occurrence of `from` by `to`; fails the test when it is not unique.
inline Bytes Patch(const Bytes& data, const Bytes& from, const Bytes& to) {
    std::size_t hits = 0, at = 0;
    for (std::size_t i = 0; i + from.size() <= data.size(); ++i)
        if (std::equal(from.begin(), from.end(), data.begin() + static_cast<std::ptrdiff_t>(i))) {
            ++hits;
            at = i;
        }
    EXPECT_EQ(hits, 1u) << "pattern is not unique";
    if (hits != 1) return data;
    Bytes out(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(at));
    out.insert(out.end(), to.begin(), to.end());
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at + from.size()), data.end());
    return out;
}

inline Bytes Prefix(const Bytes& data, std::size_t n) {
    return Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(n, data.size())));
}

}  // namespace FlowTest
