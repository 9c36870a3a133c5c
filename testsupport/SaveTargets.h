#pragma once
// Every kind of thing a save may find where it writes, for the tests of each
// save: a read-only file, a file another user left unreadable, a read-only
// folder, links, a file with a second name, a device, a pipe, a folder. A
// save must write the file the name leads to, or refuse and tell the user,
// and change nothing else.
//
// The save under test writes one or more files (a project and its side
// files) into a folder it is given; each kind is tried on each of them. The
// bytes a save writes are learnt from a save into an empty folder first.
//
// Header-only, beside OtherUser.h, so that the tests of every area can use
// it, those of the platform library included.

#include "platform/AtomicFileWriter.h"
#include "testsupport/OtherUser.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

enum class SaveOutcome : int {
    kSaved = 0,       // written, nothing said
    kFailureTold = 1, // not written, and the save's failure message shown
    kWrong = 2,       // anything else: a failure with no word, a word after a success
};

struct SaveUnderTest {
    // The files one save writes in its folder, the one the user named first.
    std::vector<std::string> names;
    // Saves into the folder (no separator at its end).
    std::function<SaveOutcome(const std::string& folder)> save;
};

namespace save_targets {

inline const std::string kOld = "old bytes of the user\r\n";

// An entry of a folder snapshot: a regular file.
inline std::string FileEntry(mode_t mode, unsigned names, const std::string& bytes)
{
    char head[32];
    std::snprintf(head, sizeof head, "file %03o x%u ", static_cast<unsigned>(mode), names);
    return head + bytes;
}

// The path becomes the user's own, as what the user made would be.
inline bool GiveToUser(const std::string& path)
{
    return ::getuid() != 0 || ::lchown(path.c_str(), kNobody, kNobody) == 0;
}

inline bool UserFile(const TempFolder& dir, const std::string& name, mode_t mode)
{
    dir.Write(name, kOld);
    return GiveToUser(dir.File(name)) && ::chmod(dir.File(name).c_str(), mode) == 0;
}

inline bool UserLink(const TempFolder& dir, const std::string& to, const std::string& name)
{
    return ::symlink(to.c_str(), dir.File(name).c_str()) == 0 && GiveToUser(dir.File(name));
}

struct Case {
    const char* what;
    bool byUser;    // saved by an ordinary user; otherwise by the test's own user (root in CI)
    bool needsRoot; // shows what root may do
    // Makes "p/" + name (the folder "p" is the save's, "real" another one,
    // both the user's); false when this system cannot.
    std::function<bool(const TempFolder&, const std::string& name)> setUp;
    bool saved;
    // The entries a successful save gives the name, from the bytes written.
    std::function<std::map<std::string, std::string>(const std::string& name, const std::string& bytes)>
        written;
    // What befalls the save while it runs, readied in the process that saves
    // (a child of the test's) before the save, from the bytes the save
    // writes to the name; false when it cannot befall those bytes. None for
    // most cases.
    std::function<bool(const std::string& name, const std::string& bytes)> meanwhile = {};
};

// The disk fills while a file with a second name is written in place: once
// the new bytes wait complete beside it, the largest file the process may
// write drops to one byte short of them, so that the write over the old
// bytes stops part-way with EFBIG as a full disk stops it. The old bytes
// still fit, to be put back. Only a file whose new bytes are longer than the
// old ones can fail that way.
inline bool FillTheDiskDuringTheWriteInPlace(const std::string& name, const std::string& bytes)
{
    if (bytes.size() <= kOld.size())
        return false;
    const rlim_t limit = bytes.size() - 1;
    platform::AtomicFileWriter::InjectCommitFault([name, limit](const std::string& target) {
        if (target.ends_with("/" + name)) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit lower{};
            ::getrlimit(RLIMIT_FSIZE, &lower);
            lower.rlim_cur = limit;
            if (::setrlimit(RLIMIT_FSIZE, &lower) != 0)
                ::_exit(254); // a save with the writes still allowed shows nothing
        }
        return false;
    });
    return true;
}

inline std::vector<Case> Cases()
{
    const auto refused = [](const std::string&, const std::string&) {
        return std::map<std::string, std::string>{};
    };
    return {
        {"a read-only file of the user", true, false,
         [](const TempFolder& dir, const std::string& n) { return UserFile(dir, "p/" + n, 0444); }, false,
         refused},
        {"a read-only file, saved by root", false, true,
         [](const TempFolder& dir, const std::string& n) { return UserFile(dir, "p/" + n, 0444); }, true,
         [](const std::string& n, const std::string& bytes) {
             return std::map<std::string, std::string>{{"p/" + n, FileEntry(0444, 1, bytes)}};
         }},
        {"a file another user left unreadable and unwritable", true, false,
         [](const TempFolder& dir, const std::string& n) {
             dir.Write("p/" + n, kOld);
             return ::chmod(dir.File("p/" + n).c_str(), 0) == 0;
         },
         false, refused},
        {"a writable file in a read-only folder", true, false,
         [](const TempFolder& dir, const std::string& n) {
             // The folder goes back to the test's user, who keeps it read-only
             // for everyone else; the files in it stay the user's.
             return UserFile(dir, "p/" + n, 0644) &&
                    ::chown(dir.File("p").c_str(), ::getuid(), ::getgid()) == 0 &&
                    ::chmod(dir.File("p").c_str(), ::getuid() == 0 ? 0755 : 0555) == 0;
         },
         false, refused},
        {"a link to a file in another folder", true, false,
         [](const TempFolder& dir, const std::string& n) {
             return UserFile(dir, "real/" + n, 0640) && UserLink(dir, "../real/" + n, "p/" + n);
         },
         true,
         [](const std::string& n, const std::string& bytes) {
             return std::map<std::string, std::string>{{"real/" + n, FileEntry(0640, 1, bytes)}};
         }},
        {"a link to a link", true, false,
         [](const TempFolder& dir, const std::string& n) {
             // The second link is read from its own folder.
             return UserFile(dir, "real/" + n, 0640) && UserLink(dir, n, "real/" + n + ".1") &&
                    UserLink(dir, "../real/" + n + ".1", "p/" + n);
         },
         true,
         [](const std::string& n, const std::string& bytes) {
             return std::map<std::string, std::string>{{"real/" + n, FileEntry(0640, 1, bytes)}};
         }},
        {"a link to a missing file in a writable folder", true, false,
         [](const TempFolder& dir, const std::string& n) { return UserLink(dir, "../real/" + n, "p/" + n); },
         true,
         [](const std::string& n, const std::string& bytes) {
             const mode_t umask = ::umask(0);
             ::umask(umask);
             return std::map<std::string, std::string>{{"real/" + n, FileEntry(0666 & ~umask, 1, bytes)}};
         }},
        {"a file with a second name", true, false,
         [](const TempFolder& dir, const std::string& n) {
             return UserFile(dir, "p/" + n, 0640) &&
                    ::link(dir.File("p/" + n).c_str(), dir.File("real/" + n).c_str()) == 0;
         },
         true,
         [](const std::string& n, const std::string& bytes) {
             return std::map<std::string, std::string>{{"p/" + n, FileEntry(0640, 2, bytes)},
                                                       {"real/" + n, FileEntry(0640, 2, bytes)}};
         }},
        {"a file with a second name, the disk filling during the write", true, false,
         [](const TempFolder& dir, const std::string& n) {
             return UserFile(dir, "p/" + n, 0640) &&
                    ::link(dir.File("p/" + n).c_str(), dir.File("real/" + n).c_str()) == 0;
         },
         false, refused, FillTheDiskDuringTheWriteInPlace},
        {"a device", false, false,
         [](const TempFolder& dir, const std::string& n) {
             return ::mknod(dir.File("p/" + n).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         false, refused},
        {"a pipe", false, false,
         [](const TempFolder& dir, const std::string& n) {
             return ::mkfifo(dir.File("p/" + n).c_str(), 0666) == 0;
         },
         false, refused},
        {"a link to a pipe", false, false,
         [](const TempFolder& dir, const std::string& n) {
             return ::mkfifo(dir.File("real/" + n).c_str(), 0666) == 0 &&
                    UserLink(dir, "../real/" + n, "p/" + n);
         },
         false, refused},
        {"a folder", false, false,
         [](const TempFolder& dir, const std::string& n) {
             return ::mkdir(dir.File("p/" + n).c_str(), 0755) == 0;
         },
         false, refused},
    };
}

} // namespace save_targets

// Tries every kind on every file of the save; returns the cases this system
// could not set up or run (no root, no device node, no other user), for the
// test to name as skipped.
inline std::vector<std::string> CheckSaveOntoEveryKindOfTarget(const SaveUnderTest& s)
{
    using namespace save_targets;
    std::vector<std::string> notRun;
    std::map<std::string, std::string> written;
    {
        TempFolder empty;
        EXPECT_EQ(s.save(empty.Path()), SaveOutcome::kSaved) << "a save into an empty folder";
        for (const std::string& name : s.names) {
            written[name] = empty.Read(name);
            EXPECT_NE(written[name], kOld) << name;
        }
    }
    for (const std::string& victim : s.names) {
        for (const Case& c : Cases()) {
            const std::string row = std::string(c.what) + " as " + victim;
            SCOPED_TRACE(row);
            if (c.needsRoot && ::getuid() != 0) {
                notRun.push_back(row);
                continue;
            }
            TempFolder dir;
            ::mkdir(dir.File("p").c_str(), 0755);
            ::mkdir(dir.File("real").c_str(), 0755);
            bool made = GiveFolderToOtherUser(dir.Path()) && GiveToUser(dir.File("p")) &&
                        GiveToUser(dir.File("real"));
            for (const std::string& name : s.names) {
                if (name != victim)
                    made = made && UserFile(dir, "p/" + name, 0644);
            }
            if (!made || !c.setUp(dir, victim)) {
                notRun.push_back(row);
                continue;
            }
            const auto before = FolderSnapshot(dir.Path());
            const std::string folder = dir.File("p");
            const auto save = [&] {
                // Not done: 255 names the case as not run.
                if (c.meanwhile && !c.meanwhile(victim, written[victim]))
                    return 255;
                return static_cast<int>(s.save(folder));
            };
            const std::optional<int> outcome = c.byUser ? RunAsOtherUser(save) : std::optional<int>(save());
            if (!outcome) {
                notRun.push_back(row);
                continue;
            }
            auto expected = before;
            if (c.saved) {
                for (const std::string& name : s.names) {
                    if (name != victim)
                        expected["p/" + name] = FileEntry(0644, 1, written[name]);
                }
                for (const auto& [entry, line] : c.written(victim, written[victim]))
                    expected[entry] = line;
            }
            EXPECT_EQ(*outcome, static_cast<int>(c.saved ? SaveOutcome::kSaved : SaveOutcome::kFailureTold));
            EXPECT_EQ(FolderSnapshot(dir.Path()), expected);
            ::chmod(dir.File("p").c_str(), 0755);
        }
    }
    return notRun;
}

// The skip message for the cases not run.
inline std::string CasesNotRun(const std::vector<std::string>& rows)
{
    std::string list = "cases this system cannot set up (no root, no device node, no other user, new bytes "
                       "too short to fail part-way):";
    for (const std::string& row : rows)
        list += "\n  " + row;
    return list;
}

} // namespace testsupport
