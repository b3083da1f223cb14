#pragma once
// Files: the few file operations the game needs. WriteAtomic never leaves a half-written
// file behind: it writes a temporary file in the same folder, flushes it to disk and
// renames it over the target, so a crash keeps either the old or the new content.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Files {
public:
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);
    static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool Delete(const std::string& path);  // true when the file is gone afterwards
    static bool CreateDirectories(const std::string& path);
};

}  // namespace Engine
