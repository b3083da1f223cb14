// The save store in a hostile save folder: files it may not read, links where files or the
// temporary should be, records of other versions, a folder in a file's place, a full disk
// and a read-only folder. Each case runs one start-up and one save in a child process (so
// it can drop root, or mount a tiny disk of its own), expects its one log line, keeps the
// records usable, and leaves every byte outside the save folder as it was.

#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "FlowFixture.h"
#include "flow/SaveLoad.h"

using namespace Olvesk::GameKit;
using namespace FlowTest;
namespace fs = std::filesystem;

namespace {

// Plants a difficult save folder, runs the store on it in a forked child and judges the result
// from the parent. The child gathers its findings as text and sends them through a pipe, with an
// exit status of 0 for success, 1 for findings and this value for a case that cannot run here.
// Meanwhile the parent compares snapshots of everything around the save folder from before and
// after. Inside the child the order is fixed: mount the small disk, plant the files, drop root,
// then run the store.
constexpr int kSkipped = 77;
// The usual number of the user without rights; it serves as the group id as well.
constexpr uid_t kNobody = 65534;

// NoRoot is for cases that rest on permission bits, which root passes over. SmallDisk is for a
// disk that can be filled without touching the real one.
enum class Needs { Nothing, NoRoot, SmallDisk };

struct Folder {
    fs::path save;     // the store's folder
    fs::path outside;  // a sibling the links point into
    fs::path Progress() const { return save / "progress.dat"; }
    fs::path Settings() const { return save / "settings.dat"; }
};

// Follows links, and gives empty bytes for a missing or unreadable file, so it cannot tell those
// from an empty one.
Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The position is that of the version's low byte and must lie inside the record, since it is not
// checked.
Bytes WithVersion(Bytes record, std::size_t at, std::uint8_t version) {
    record[at] = version;
    return record;
}

// Every entry under root but the save folder: kind, and content or link target.
std::map<std::string, std::string> Snapshot(const fs::path& root, const fs::path& skip) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        // The save folder is meant to change, so it is neither listed nor entered.
        if (p == skip) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string key = fs::relative(p, root).string();
        // The link test comes first because is_directory follows links and would record a link to
        // a folder as a folder.
        if (it->is_symlink())
            out[key] = "link " + fs::read_symlink(p).string();
        else if (it->is_directory())
            out[key] = "folder";
        else {
            const Bytes b = Read(p);
            out[key] = "file " + std::string(b.begin(), b.end());
        }
    }
    return out;
}

// Collects what went wrong in the child, for the parent to report.
struct Findings {
    // Stays empty when all is well, and the exit status is taken from that. Test assertions made
    // in the child would be lost, since the parent does not share its memory.
    std::string text;
    void Expect(bool ok, const std::string& what) {
        if (!ok) text += what + "\n";
    }
};

// The plant step still runs with the parent's rights, and the check runs between the two
// start-ups. The next start is not clean just where the cause stays in the folder, as with the
// unreadable file, which is reported again.
struct Case {
    const char* name;
    Needs needs;
    std::function<void(const Folder&)> plant;
    const char* line;     // the one error line of the start-up and save, or nullptr for none
    bool cleanNextStart;  // the following start-up writes no error line
    std::function<void(const Folder&, Findings&)> check;
};

// Drops root for the rest of the child's life; false where that is not possible.
bool DropRoot() {
    if (::geteuid() != 0) return true;
    // The groups go first because changing them needs root, which setuid gives up for good. The
    // last test confirms that it really did.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() != 0;
}

// A 64 KiB disk of the child's own at the save folder.
bool MountSmallDisk(const fs::path& save) {
#ifdef __EMSCRIPTEN__
    (void)save;  // the browser build has no namespaces or mounts
    return false;
#else
    // A user namespace lets an ordinary user mount. It needs a process with a single thread, which
    // a freshly forked child is.
    if (::geteuid() != 0 && ::unshare(CLONE_NEWUSER) != 0) return false;
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // Without private propagation the mount could also appear in the parent's view of the save
    // folder. As it is, the disk disappears with the child.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", save.c_str(), "tmpfs", 0, "size=64k,mode=0777") == 0;
#endif
}

void FillDisk(const fs::path& folder) {
    std::FILE* f = std::fopen((folder / "filler").c_str(), "wb");
    if (!f) return;
    static const char block[4096] = {};
    // The flush after each block matters: without it the block may sit in the stream's buffer and
    // the full disk goes unnoticed. At most 16 blocks of 4096 bytes fit into 64 KiB.
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block && std::fflush(f) == 0) {}
    std::fclose(f);
}

// One start-up, one save of new progress, then a second start-up. Returns the findings.
std::string RunStore(const Case& c, const Folder& folder) {
    Findings f;
    {
        // The scope ends this capture before the second start-up, whose errors are counted by a
        // capture of its own.
        Engine::Log::Capture log;
        // The fork copied the parent's statics, so they are reset to make Init behave as in a new
        // process.
        SaveLoad::ResetStatics();
        SaveLoad::Init();
        // Level 5 with 55 coins matches neither the defaults nor the planted files, so a check can
        // tell which of them a file holds. The checks also expect the store's own record to stay
        // as start-up loaded it.
        SaveLoad::SaveProgress(ProgressData(5, 55, ProgressData::DefaultPurchasedItems));
        const std::size_t errors = log.Count(Engine::LogLevel::Error);
        std::string lines;
        for (const Engine::LogLine& l : log.Lines()) lines += "  " + l.text + "\n";
        if (c.line)
            f.Expect(errors == 1 && log.Count(Engine::LogLevel::Error, c.line) == 1,
                     "expected one error line with '" + std::string(c.line) + "', got:\n" + lines);
        else
            f.Expect(errors == 0, "expected no error line, got:\n" + lines);
    }
    // Must run before the second start-up, which resets the store and may write to the folder
    // again.
    c.check(folder, f);
    Engine::Log::Capture log;
    SaveLoad::ResetStatics();
    SaveLoad::Init();
    if (c.cleanNextStart)
        f.Expect(log.Count(Engine::LogLevel::Error) == 0,
                 "the next start-up is not clean: " + (log.Lines().empty() ? "" : log.Lines()[0].text));
    return f.text;
}

class HostileSaveFolder : public FlowFixture {
protected:
    // Runs the case in a child; empty on success, the child's findings otherwise.
    void Run(const Case& c) {
        Folder folder{SaveDir(), dataDir_ + "/outside"};
        fs::remove_all(folder.save);
        fs::remove_all(folder.outside);
        fs::create_directories(folder.save);
        fs::create_directories(folder.outside / "deeper");
        Write(folder.outside / "victim.txt", B("outside, keep as is"));
        Write(folder.outside / "deeper" / "notes.txt", B("also outside"));
        ::chmod(dataDir_.c_str(), 0777);  // so the child can still reach it without root
        ::chmod(folder.save.c_str(), 0777);
        const auto before = Snapshot(dataDir_, folder.save);

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The child goes on in this function with a copy of the fixture. It has to leave through
        // _exit, or it would run the remaining tests and flush the parent's buffered output a
        // second time.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            int status = 0;
            std::string report;
            // The disk is mounted before planting because a mount hides what the folder held until
            // then.
            if (c.needs == Needs::SmallDisk && !MountSmallDisk(folder.save)) {
                status = kSkipped;
                report = "cannot mount a small disk here (" + std::string(std::strerror(errno)) + ")";
            } else {
                c.plant(folder);
                // Root is dropped after planting, so the planted files belong to the parent's user
                // and the child meets them as a stranger.
                if (c.needs == Needs::NoRoot && !DropRoot()) {
                    status = kSkipped;
                    report = "runs as root and cannot become another user";
                } else {
                    report = RunStore(c, folder);
                    status = report.empty() ? 0 : 1;
                }
            }
            [[maybe_unused]] const ssize_t w = ::write(pipeFds[1], report.data(), report.size());
            ::_exit(status);
        }
        ::close(pipeFds[1]);
        std::string report;
        char buf[4096];
        // Reading ends when no write end is open, which is why the parent has closed its own. It
        // reads before waiting, since a child with a long report would otherwise block on a full
        // pipe while the parent waits for it.
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Not exiting normally means that a signal ended the child, so a crash in the store fails
        // this case without ending the test program.
        ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << report;
        if (WEXITSTATUS(status) == kSkipped) {
            std::printf("[  SKIPPED ] %s: %s\n", c.name, report.c_str());
            skipped.push_back(c.name);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << report;
        }
        EXPECT_EQ(Snapshot(dataDir_, folder.save), before) << "something outside the save folder changed";
        // The next case (and the fixture) must be able to clear the folder.
        std::error_code ec;
        fs::permissions(folder.save, fs::perms::all, ec);
    }
    // Names of the cases this machine cannot run; they are printed at the end and do not fail the
    // test.
    std::vector<std::string> skipped;
};

// The link test is needed because reading follows links: a link to a file with the right bytes
// would otherwise pass.
void ExpectRecord(Findings& f, const fs::path& p, const Bytes& bytes, const std::string& what) {
    f.Expect(!fs::is_symlink(p) && Read(p) == bytes, p.filename().string() + " should hold " + what);
}

}  // namespace

TEST_F(HostileSaveFolder, EveryCaseSaysSoOnceAndTouchesNothingOutside) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "runs each case in a child process; the browser build has none";
#endif
    const Bytes level7 = ReadVector("progress-level7.bin");
    const Bytes progressDefault = ReadVector("progress-default.bin");
    const Bytes settingsDefault = ReadVector("settings-default.bin");
    const Bytes settingsRu = ReadVector("settings-nosound-ru.bin");
    // The progress the run saves: level 5, 55 coins.
    Bytes progressSaved = progressDefault;
    // Level and coins are four-byte little-endian numbers that are zero in the default file, so
    // setting the low byte is enough for 5 and 55. The version stands four bytes before the level,
    // at 0xc0.
    progressSaved[0xc4] = 5;
    progressSaved[0xc8] = 55;
    const Bytes progressV3 = WithVersion(level7, 0xc0, 3);

    const Case cases[] = {
        {"unreadable valid file", Needs::NoRoot,
         [&](const Folder& d) {
             Write(d.Progress(), level7);
             ::chmod(d.Progress().c_str(), 0);
         },
         "it is kept as it is", false,
         [&](const Folder& d, Findings& f) {
             f.Expect(SaveLoad::ProgressData().Level == 0, "the run should use the default progress");
             struct stat st {};
             // The child cannot read the content, so it compares what the folder entry tells: a
             // regular file, the old size, and still no permissions.
             f.Expect(::lstat(d.Progress().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                          static_cast<std::size_t>(st.st_size) == level7.size() && (st.st_mode & 0777) == 0,
                      "the unreadable file was replaced or changed");
             f.Expect(Read(d.Settings()) == settingsDefault, "settings should be written as usual");
         }},
        {"symlinked temporary", Needs::Nothing,
         [&](const Folder& d) {
             Write(d.Settings(), settingsRu);
             // If the store wrote through either link, victim.txt would change and the parent's
             // snapshot would show it.
             fs::create_symlink(d.outside / "victim.txt", d.save / "progress.dat.tmp");
             fs::create_symlink(d.outside / "victim.txt", d.save / "settings.dat.tmp");
         },
         nullptr, true,
         [&](const Folder& d, Findings& f) {
             ExpectRecord(f, d.Progress(), progressSaved, "the saved progress");
             ExpectRecord(f, d.Settings(), settingsRu, "the stored settings");
             // The status of the link itself is asked, because a plain exists would follow it to
             // its target.
             f.Expect(!fs::exists(fs::symlink_status(d.save / "progress.dat.tmp")), "the planted link is left");
         }},
        {"symlink loop", Needs::Nothing, [&](const Folder& d) { fs::create_symlink(d.Progress(), d.Progress()); },
         "is a link loop", true,
         [&](const Folder& d, Findings& f) { ExpectRecord(f, d.Progress(), progressSaved, "the saved progress"); }},
        {"link to nothing", Needs::Nothing,
         [&](const Folder& d) { fs::create_symlink(d.outside / "gone.dat", d.Settings()); }, "is a link to nothing",
         true, [&](const Folder& d, Findings& f) { ExpectRecord(f, d.Settings(), settingsDefault, "the defaults"); }},
        {"older version", Needs::Nothing,
         [&](const Folder& d) { Write(d.Progress(), ReadVector("progress-version1.bin")); }, "older than this game's 2",
         true,
         [&](const Folder& d, Findings& f) { ExpectRecord(f, d.Progress(), progressSaved, "the saved progress"); }},
        {"newer version", Needs::Nothing, [&](const Folder& d) { Write(d.Progress(), progressV3); }, "moved aside to",
         true,
         [&](const Folder& d, Findings& f) {
             // The new name carries the version of the record, here 3, and leaves the normal name
             // free for the save.
             ExpectRecord(f, d.save / "progress.dat.v3", progressV3, "the newer record, untouched");
             ExpectRecord(f, d.Progress(), progressSaved, "the saved progress");
             f.Expect(SaveLoad::ProgressData().Level == 0, "the run should use the default progress");
         }},
        {"folder in place of the file", Needs::Nothing,
         [&](const Folder& d) {
             // The folder holds a nested file, so the check can show that it was moved with its
             // content and not emptied.
             fs::create_directories(d.Settings() / "inner");
             Write(d.Settings() / "inner" / "keep.txt", B("mine"));
         },
         "is a folder; moved aside to", true,
         [&](const Folder& d, Findings& f) {
             ExpectRecord(f, d.save / "settings.dat.dir" / "inner" / "keep.txt", B("mine"), "what the folder held");
             ExpectRecord(f, d.Settings(), settingsDefault, "the defaults");
         }},
        {"full disk", Needs::SmallDisk,
         [&](const Folder& d) {
             Write(d.Progress(), level7);
             Write(d.Settings(), settingsRu);
             // Filled after both records are stored, so they are intact and only the new save
             // lacks room.
             FillDisk(d.save);
         },
         "the previous file is kept", true,
         [&](const Folder& d, Findings& f) {
             ExpectRecord(f, d.Progress(), level7, "the old progress");
             f.Expect(SaveLoad::ProgressData().Level == 7, "the stored progress should be loaded");
             // The failed save must also remove its half-written temporary, which would go on
             // taking up space on the full disk.
             f.Expect(!fs::exists(fs::symlink_status(d.save / "progress.dat.tmp")), "a temporary is left");
         }},
        {"read-only folder", Needs::NoRoot,
         [&](const Folder& d) {
             Write(d.Progress(), level7);
             Write(d.Settings(), settingsRu);
             ::chmod(d.save.c_str(), 0555);
         },
         "the previous file is kept", true,
         [&](const Folder& d, Findings& f) {
             ExpectRecord(f, d.Progress(), level7, "the old progress");
             // The planted language differs from the default en, so ru proves that the settings
             // were read although the folder cannot be written.
             f.Expect(SaveLoad::SettingsData().LangCode == "ru", "the stored settings should be loaded");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c);
    }
    if (!skipped.empty()) std::printf("%zu of the cases were skipped (see above)\n", skipped.size());
}
