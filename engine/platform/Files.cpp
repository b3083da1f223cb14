/*
 * Reads and replaces whole files through POSIX calls, and leaves the simpler queries to
 * std::filesystem, which reports through error codes here. Read checks the opened descriptor
 * rather than the path, so its checks and the data concern the same file. WriteAtomic builds on
 * the helpers: CreateFresh clears the temporary name and opens it, WriteFully fills it, and only a
 * fully written, flushed and closed temporary is renamed over the target.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Removes the entry at path itself, never what a link points to.
void RemoveEntry(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        fs::remove_all(path, ec);  // does not follow links inside
    } else {
        ::unlink(path.c_str());
    }
}

// O_EXCL makes open refuse a name that exists, a link included. If something appears there between
// the removal and the open, the second round clears it once more; other errors return -1 at once.
int CreateFresh(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        RemoveEntry(path);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteFully(int fd, const std::uint8_t* p, std::size_t left) {
    while (left > 0) {
        // write may take only part of the data: with 10 bytes left and 4 written, the next round
        // starts 4 further on with 6 left.
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

Files::ReadResult Files::Read(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so a pipe planted under the name cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::NotAFile;
        return result;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = ReadStatus::TooLarge;
        return result;
    }
    std::vector<std::uint8_t>& data = result.bytes;
    std::uint8_t buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            ::close(fd);
            data.clear();
            return result;
        }
        if (n == 0) break;
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while being read
            ::close(fd);
            data.clear();
            result.status = ReadStatus::TooLarge;
            return result;
        }
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& path) {
    ReadResult r = Read(path);
    if (r.status != ReadStatus::Ok) return std::nullopt;
    return std::move(r.bytes);
}

bool Files::WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    // One fixed name per file: a temporary left by a crash is removed by the next save
    // instead of piling up.
    const std::string temp = path + ".tmp";
    const int fd = CreateFresh(temp);
    if (fd < 0) return false;
    bool ok = WriteFully(fd, bytes.data(), bytes.size());
    if (ok && ::fsync(fd) != 0) ok = false;
    // close can report a late write error, so its result counts too.
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = fs::path(path).parent_path().string();
    // A bare name such as "save.dat" has an empty parent, so the current folder is used. Failure
    // here is ignored, as the new content is already in place.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Looks at the entry itself, so a dangling link left behind still counts as present. A path
    // that was missing from the start gives true.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false for a folder that was already there, so the outcome is
    // checked directly.
    return fs::is_directory(path, ec);
}

}  // namespace Engine
