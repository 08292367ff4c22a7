// What only a POSIX system lets a test arrange for the files layer: owners and other users,
// both ways the temporary file starts, the file-size limit, pipes, names that are not UTF-8,
// access control lists and extended attributes, hard links, paths near the system's limit.
// Each case that changes who the process is, or its limits, runs in a child process.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "files/read_file.hpp"
#include "files/replace_file.hpp"
#include "files/replace_file_posix.hpp"
#include "files/temporary_name.hpp"
#include "scratch_folder.hpp"

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;
using files::TemporaryFileStart;

const std::string kOldContent = "the previous script\r\n";
const std::string kNewContent = "int HP = 5000;\r\n";

struct ChildEnd {
    bool exited = false;  // false: a signal ended it
    int signal = 0;
    std::string said;     // what `work` returned
};

// Runs `work` in a child process and gives back what it returned; a child that a signal ends
// (SIGXFSZ, or the alarm of one that waits for ever) says so.
ChildEnd inChild(const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(20);
        const std::string said = work();
        const ssize_t written = ::write(channel[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 3);
    }
    ::close(channel[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        end.said.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    end.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

std::string reasonOf(const files::FileReplaced& replaced)
{
    return replaced.ok ? "" : replaced.failure;
}

std::string startName(TemporaryFileStart start)
{
    return start == TemporaryFileStart::Named ? "named" : "unnamed";
}

// Replaces `path` with more bytes than "ulimit -f" lets the child write, SIGXFSZ at its
// default action, and gives back how the child ended and the replace's reason.
ChildEnd replacePastFileSizeLimit(const std::string& path, TemporaryFileStart start)
{
    return inChild([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
        return reasonOf(files::replaceFile(path, std::string(4096, 'x'), start));
    });
}

constexpr uid_t kRoot = 0;
constexpr uid_t kUser = 4242;    // another user, who belongs to kGroup as well as to its own
constexpr gid_t kGroup = 4343;

struct OwnerCase {
    const char* name;
    uid_t runAs;
    mode_t folderMode;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* failure;  // "" when replaced
    uid_t ownerAfter;     // when replaced
    gid_t groupAfter;
};

void PrintTo(const OwnerCase& c, std::ostream* out)
{
    *out << c.name;
}

class FilesReplaceOwner : public testing::TestWithParam<std::tuple<OwnerCase, TemporaryFileStart>> {};

// Whether the user may write the file decides, as the permission bits say, even for root; the
// new file keeps the old one's permissions, and its owner and group where the user may give them.
TEST_P(FilesReplaceOwner, RefusesWhatTheUserMayNotWriteAndKeepsPermissionsAndOwner)
{
    const auto& [c, start] = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to other users";
    const ScratchFolder folder;
    const std::string target = folder / "ai.pst";
    writeFile(target, kOldContent);
    ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);

    const ChildEnd end = inChild([&, start = start] {
        if (c.runAs != kRoot) {
            const gid_t groups[] = {kGroup};
            if (::setgroups(1, groups) != 0 || ::setgid(kUser) != 0 || ::setuid(c.runAs) != 0)
                return std::string("cannot become the user");
        }
        return reasonOf(files::replaceFile(target, kNewContent, start));
    });
    ::chmod(folder.path().c_str(), 0755);

    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.said, c.failure);
    const bool replaced = std::string(c.failure).empty();
    EXPECT_EQ(readFile(target), replaced ? kNewContent : kOldContent);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, replaced ? c.ownerAfter : c.owner);
    EXPECT_EQ(after.st_gid, replaced ? c.groupAfter : c.group);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"}) << "a temporary file was left behind";
}

const OwnerCase kOwnerCases[] = {
    {"root_is_refused_a_file_nobody_may_write", kRoot, 0755, kRoot, kRoot, 0444, "Permission denied", 0, 0},
    {"root_keeps_another_users_owner_and_group", kRoot, 0755, kUser, kGroup, 0640, "", kUser, kGroup},
    {"root_keeps_the_set_group_id_bit", kRoot, 0755, kUser, kGroup, 02664, "", kUser, kGroup},
    {"user_may_not_replace_another_users_file_in_a_shared_folder", kUser, 0777, kRoot, kRoot, 0644,
     "Permission denied", 0, 0},
    {"user_is_refused_an_own_file_made_read_only", kUser, 0777, kUser, kUser, 0444, "Permission denied", 0, 0},
    {"user_replaces_an_own_file", kUser, 0777, kUser, kUser, 0600, "", kUser, kUser},
    {"user_in_the_files_group_keeps_the_group", kUser, 0777, kRoot, kGroup, 0664, "", kUser, kGroup},
    {"user_in_a_read_only_folder", kUser, 0555, kUser, kUser, 0644, "Permission denied", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Owners, FilesReplaceOwner,
                         testing::Combine(testing::ValuesIn(kOwnerCases),
                                          testing::Values(TemporaryFileStart::UnnamedWherePossible,
                                                          TemporaryFileStart::Named)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    startName(std::get<1>(info.param));
                         });

class FilesReplaceStart : public testing::TestWithParam<TemporaryFileStart> {};

// Started after "ulimit -f", with SIGXFSZ at its default action: the write fails with a reason,
// the program lives on, and the temporary file is gone whichever way it started.
TEST_P(FilesReplaceStart, FileSizeLimitFailsTheReplaceAndLeavesNothing)
{
    const ScratchFolder folder;
    const std::string target = folder / "ai.pst";
    writeFile(target, kOldContent);
    const ChildEnd end = replacePastFileSizeLimit(target, GetParam());
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.said, std::strerror(EFBIG));
    EXPECT_EQ(readFile(target), kOldContent);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"}) << "a temporary file was left behind";
}

// Under a umask that narrows what open() gives, a new file takes the umask and an old file
// keeps every bit it had, set-group-ID included.
TEST_P(FilesReplaceStart, NewFileTakesTheUmaskAndAnOldOneKeepsItsMode)
{
    const ScratchFolder folder;
    const std::string old = folder / "old.pst";
    writeFile(old, kOldContent);
    ASSERT_EQ(::chmod(old.c_str(), 02664), 0);
    const ChildEnd end = inChild([&] {
        ::umask(077);
        for (const std::string& target : {old, folder / "new.pst"})
            if (const files::FileReplaced replaced = files::replaceFile(target, kNewContent, GetParam()); !replaced.ok)
                return replaced.failure;
        return std::string();
    });
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.said, "");
    for (const auto& [name, mode] : {std::pair{"old.pst", 02664}, std::pair{"new.pst", 0600}}) {
        struct stat after {};
        ASSERT_EQ(::stat((folder / name).c_str(), &after), 0) << name;
        EXPECT_EQ(after.st_mode & 07777, static_cast<mode_t>(mode)) << name;
        EXPECT_EQ(readFile(folder / name), kNewContent) << name;
    }
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"new.pst", "old.pst"})) << "a temporary file was left behind";
}

// Makes linkat() fail with ENOENT, as the kernel does, whenever its flags hold any of `flags`:
// AT_EMPTY_PATH as an older kernel refuses it to most users, AT_SYMLINK_FOLLOW (the
// /proc/self/fd way) as where /proc is not mounted. For a child process: it cannot be undone.
bool refuseLinks(int flags)
{
#ifndef __x86_64__
    static_cast<void>(flags);
    return false;  // the filter below reads x86-64's system call numbers
#else
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, static_cast<unsigned>(flags), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOENT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
#endif
}

const std::string kCannotFilter = "cannot filter linkat";

struct LinkCase {
    const char* name;
    int refused;  // linkat() flags that fail
    int error;    // 0 when replaced
};

class FilesReplaceLink : public testing::TestWithParam<LinkCase> {};

// The written unnamed file gets its name whichever of the two ways the system allows, again on
// the next replace; where it allows neither, the replace fails and leaves the old file alone.
TEST_P(FilesReplaceLink, NamesTheFileTheWayTheSystemAllows)
{
    const LinkCase& c = GetParam();
    const ScratchFolder folder;
    const std::string target = folder / "ai.pst";
    writeFile(target, kOldContent);
    const ChildEnd end = inChild([&] {
        if (!refuseLinks(c.refused))
            return kCannotFilter;
        for (int replace = 0; replace < 2; ++replace)
            if (const files::FileReplaced replaced =
                    files::replaceFile(target, kNewContent, TemporaryFileStart::UnnamedWherePossible);
                !replaced.ok)
                return replaced.failure;
        return std::string();
    });
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    if (end.said == kCannotFilter)
        GTEST_SKIP() << "no seccomp filter here to refuse linkat()";
    EXPECT_EQ(end.said, c.error != 0 ? std::strerror(c.error) : "");
    EXPECT_EQ(readFile(target), c.error != 0 ? kOldContent : kNewContent);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"}) << "a temporary file was left behind";
}

const LinkCase kLinkCases[] = {
    {"descriptor_refused", AT_EMPTY_PATH, 0},
    {"no_proc", AT_SYMLINK_FOLLOW, 0},
    {"both_refused", AT_EMPTY_PATH | AT_SYMLINK_FOLLOW, ENOENT},
};
INSTANTIATE_TEST_SUITE_P(Ways, FilesReplaceLink, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name is bytes on Linux: one that is not UTF-8 is written and read as any other.
TEST_P(FilesReplaceStart, NameThatIsNotUtf8IsWrittenAndRead)
{
    const ScratchFolder folder;
    const std::string name = "\xB7\xE7\xD4\xC6.pst";  // "风云" in GBK: not UTF-8
    const std::string target = folder.path().string() + "/" + name;
    const files::FileReplaced replaced = files::replaceFile(target, kNewContent, GetParam());
    ASSERT_TRUE(replaced.ok) << replaced.failure;
    const files::FileRead read = files::readFileStart(target, 1024);
    ASSERT_TRUE(read.ok) << read.failure;
    EXPECT_EQ(read.bytes, kNewContent);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Starts, FilesReplaceStart,
                         testing::Values(TemporaryFileStart::UnnamedWherePossible, TemporaryFileStart::Named),
                         [](const auto& info) { return startName(info.param); });

// What a command prints on standard output, read with the system's own tools.
std::string outputOf(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, count);
        ::pclose(pipe);
    }
    return output;
}

// Runs a command, true when it succeeds.
bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

bool haveAclTools()
{
    return run("command -v setfacl >/dev/null && command -v getfacl >/dev/null && command -v setfattr >/dev/null && "
               "command -v getfattr >/dev/null");
}

// The file's access control list and its user.* and security.* attributes as getfacl and
// getfattr show them, less the line that names the file.
std::string carriedBy(const std::string& path)
{
    return outputOf("getfacl -p --omit-header " + quoted(path) + " 2>&1; getfattr -d -m '^(user|security)\\.' " +
                    quoted(path) + " 2>/dev/null | grep -v '^# file'");
}

enum class Carried { AccessControlList, UserAttribute, FolderDefaultOnly, SecurityAttributeAsUser };

struct CarriedCase {
    const char* name;
    Carried carried;
    const char* notKept;  // what the replace says it could not keep
};

void PrintTo(const CarriedCase& c, std::ostream* out)
{
    *out << c.name;
}

class FilesReplaceCarried : public testing::TestWithParam<std::tuple<CarriedCase, TemporaryFileStart>> {};

// What the file carries besides its bytes is there after the replace as it was before, as the
// system's own tools read it; what cannot be copied is named in the result.
TEST_P(FilesReplaceCarried, KeepsWhatTheOldFileCarriedOrSaysWhatNot)
{
    const auto& [c, start] = GetParam();
    if (!haveAclTools())
        GTEST_SKIP() << "needs setfacl, getfacl, setfattr and getfattr (the acl and attr packages)";
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set security attributes and act as another user";
    const ScratchFolder folder;
    const std::string target = folder / "ai.pst";
    writeFile(target, kOldContent);
    bool asUser = false;
    switch (c.carried) {
    case Carried::AccessControlList:
        ASSERT_TRUE(run("setfacl -m u:nobody:rw,g:daemon:r " + quoted(target)));
        break;
    case Carried::UserAttribute:
        ASSERT_TRUE(run("setfattr -n user.comment -v 'the boss of level 3' " + quoted(target)));
        break;
    case Carried::FolderDefaultOnly:
        // The old file has no list of its own; the new one must not take the folder's.
        ASSERT_TRUE(run("setfacl -d -m u:nobody:rwx " + quoted(folder.path().string())));
        break;
    case Carried::SecurityAttributeAsUser:
        ASSERT_TRUE(run("setfattr -n security.quorvane -v x " + quoted(target)));
        ASSERT_EQ(::chown(target.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
        asUser = true;
        break;
    }
    const std::string before = carriedBy(target);
    if (c.carried == Carried::AccessControlList) {
        ASSERT_NE(before.find("user:nobody:rw-"), std::string::npos) << before;
    }

    const ChildEnd end = inChild([&, start = start] {
        if (asUser && (::setgid(kUser) != 0 || ::setuid(kUser) != 0))
            return std::string("cannot become the user");
        const files::FileReplaced replaced = files::replaceFile(target, kNewContent, start);
        return replaced.ok ? "not kept: " + replaced.notKept : replaced.failure;
    });
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.said, std::string("not kept: ") + c.notKept);
    EXPECT_EQ(readFile(target), kNewContent);
    if (c.carried != Carried::SecurityAttributeAsUser) {
        EXPECT_EQ(carriedBy(target), before);
    }
    EXPECT_EQ(folder.entries(), std::set<std::string>{"ai.pst"}) << "a temporary file was left behind";
}

const CarriedCase kCarriedCases[] = {
    {"access_control_list", Carried::AccessControlList, ""},
    {"user_attribute", Carried::UserAttribute, ""},
    {"no_list_of_its_own_in_a_folder_with_a_default", Carried::FolderDefaultOnly, ""},
    {"security_attribute_a_user_may_not_set", Carried::SecurityAttributeAsUser,
     "the extended attribute security.quorvane (Operation not permitted)"},
};
INSTANTIATE_TEST_SUITE_P(Carried, FilesReplaceCarried,
                         testing::Combine(testing::ValuesIn(kCarriedCases),
                                          testing::Values(TemporaryFileStart::UnnamedWherePossible,
                                                          TemporaryFileStart::Named)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    startName(std::get<1>(info.param));
                         });

// A file with a second name keeps it: both names show the new content, the file is the same
// one, and the copy of its old bytes is gone. A write that fails (past the file-size limit)
// puts the old bytes back under both names.
TEST_P(FilesReplaceStart, FileWithTwoNamesIsWrittenInPlace)
{
    const ScratchFolder folder;
    const std::string target = folder / "ai.pst";
    const std::string other = folder / "boss.pst";
    writeFile(target, kOldContent);
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    const files::FileReplaced replaced = files::replaceFile(target, kNewContent, GetParam());
    ASSERT_TRUE(replaced.ok) << replaced.failure;
    EXPECT_EQ(readFile(target), kNewContent);
    EXPECT_EQ(readFile(other), kNewContent);
    struct stat after {};
    ASSERT_EQ(::stat(other.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"ai.pst", "boss.pst"})) << "the copy was left behind";

    writeFile(target, kOldContent);
    const ChildEnd end = replacePastFileSizeLimit(other, GetParam());
    ASSERT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.said, std::strerror(EFBIG));
    EXPECT_EQ(readFile(target), kOldContent);
    EXPECT_EQ(readFile(other), kOldContent);
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"ai.pst", "boss.pst"})) << "the copy was left behind";
}

// A path just short of the system's limit: the temporary name, longer than "a.pst", must not
// push any call past it.
TEST_P(FilesReplaceStart, TargetNearThePathLimitIsReplaced)
{
    const ScratchFolder folder;
    std::string deep = folder.path().string();
    const std::string name = "a.pst";
    // Folders of 200 bytes, then one that leaves the whole path at PATH_MAX - 1 bytes.
    while (deep.size() + 1 + 200 + 1 + name.size() < PATH_MAX - 1 - 20)
        deep += "/" + std::string(200, 'd');
    deep += "/" + std::string(PATH_MAX - 1 - deep.size() - 2 - name.size(), 'e');
    fs::create_directories(deep);
    const std::string target = deep + "/" + name;
    ASSERT_EQ(target.size(), static_cast<std::size_t>(PATH_MAX - 1));
    for (const std::string& content : {kOldContent, kNewContent}) {
        const files::FileReplaced replaced = files::replaceFile(target, content, GetParam());
        ASSERT_TRUE(replaced.ok) << replaced.failure;
    }
    EXPECT_EQ(readFile(target), kNewContent);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(deep))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{name});
}

// A temporary file whose process has ended is removed by the next replace into its folder;
// one whose process runs, one held locked (as where a process on another machine writes it),
// a copy of a file with two names and any other name stay.
TEST(FilesReplaceLeftovers, RemovesOnlyTheFilesOfEndedProcesses)
{
    const ScratchFolder folder;
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const auto nameOf = [](pid_t process) { return files::temporaryName(static_cast<std::uint32_t>(process)); };
    const std::string endedFile = nameOf(ended);
    const std::string lockedFile = nameOf(ended);
    const std::string runningFile = nameOf(::getppid());
    const std::string backup = ".quorvane-backup-" + nameOf(ended).substr(files::kTemporaryStart.size());
    const std::string other = ".quorvane-notes";
    for (const std::string& name : {endedFile, lockedFile, runningFile, backup, other})
        writeFile(folder / name, "left");
    const int held = ::open((folder / lockedFile).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    for (const TemporaryFileStart start : {TemporaryFileStart::UnnamedWherePossible, TemporaryFileStart::Named}) {
        const files::FileReplaced replaced = files::replaceFile(folder / "ai.pst", kNewContent, start);
        ASSERT_TRUE(replaced.ok) << replaced.failure;
        EXPECT_EQ(folder.entries(), (std::set<std::string>{"ai.pst", lockedFile, runningFile, backup, other}))
            << startName(start);
    }
    ::close(held);
    const files::FileReplaced unlocked = files::replaceFile(folder / "ai.pst", kNewContent);
    ASSERT_TRUE(unlocked.ok) << unlocked.failure;
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"ai.pst", runningFile, backup, other}));
}

// A pipe with no writer, opened to wait for one, would hold the program for ever.
TEST(FilesRead, PipeIsRefusedWithoutWaiting)
{
    const ScratchFolder folder;
    const std::string pipe = folder / "f.pst";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const ChildEnd end = inChild([&] {
        const files::FileRead read = files::readFileStart(pipe, 1024);
        return !read.ok ? read.failure : "read: " + read.failure;
    });
    ASSERT_TRUE(end.exited) << "signal " << end.signal << " (SIGALRM: it waited)";
    EXPECT_EQ(end.said, files::kNotRegularFileReason);
}

}  // namespace
}  // namespace quorvane::test
