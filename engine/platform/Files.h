#pragma once
// Files: the few file operations the game needs. WriteAtomic never leaves a half-written
// file behind: it writes a temporary file in the same folder, flushes it to disk and
// renames it over the target, so a crash keeps either the old or the new content.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Files {
public:
    enum class ReadStatus {
        Ok,
        Missing,   // nothing at the path (a link to nothing counts as missing)
        NotAFile,  // a folder, a pipe, a device
        TooLarge,  // more than the caller's limit; bytes holds nothing
        Failed,    // could not be opened or read; error holds errno
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        int error = 0;
        std::vector<std::uint8_t> bytes;
    };

    // Reads a regular file whole, refusing anything above maxBytes. Never blocks on a pipe.
    static ReadResult Read(const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);

    // The temporary is path + ".tmp", created fresh (never through a link); whatever a crash
    // or anyone else left under that name (a file, a link, a folder) is removed first.
    static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    static bool Delete(const std::string& path);  // true when the file is gone afterwards
    static bool CreateDirectories(const std::string& path);
};

}  // namespace Engine
