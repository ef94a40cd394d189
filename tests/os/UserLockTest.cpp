// The user's lock: one holder at a time, gone with its holder, never passed
// on to the programs the holder starts, and never taken through a file that
// is not the user's own.
#include "os/UserLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using os::UserLockState;

constexpr char kName[] = "UlProbe";

// The runtime folder is the test's own.
class UserLock : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) saved = value;
        ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    }
    void TearDown() override {
        if (saved) {
            ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }

    fs::path LockFile() const { return runtime / (std::string(kName) + ".lock"); }

    // Runs `holder` in a child process, which sends back one number and then
    // waits to be killed (or ends, when `holder` ends it).
    pid_t StartChild(int (*holder)(), int& sent) {
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            const int value = holder();
            if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        if (child < 0 || ::read(fds[0], &sent, sizeof sent) != sizeof sent) sent = -1;
        ::close(fds[0]);
        return child;
    }

    pelltest::TempFolder runtime{"user_lock_"};
    std::optional<std::string> saved;
};

TEST_F(UserLock, OneHolderAtATimeUntilItEnds) {
    int taken = -1;
    const pid_t holder = StartChild([] { return static_cast<int>(os::TakeUserLock(kName)); }, taken);
    ASSERT_GT(holder, 0);
    EXPECT_EQ(taken, static_cast<int>(UserLockState::Taken));
    EXPECT_EQ(os::TakeUserLock(kName), UserLockState::HeldElsewhere);
    // Stopped, the holder still holds it.
    ASSERT_EQ(::kill(holder, SIGSTOP), 0);
    EXPECT_EQ(os::TakeUserLock(kName), UserLockState::HeldElsewhere);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(os::TakeUserLock(kName), UserLockState::Taken);
    struct stat info {};
    ASSERT_EQ(::lstat(LockFile().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The holder starts a long program and ends; the program must not keep the
// lock, as a browser started by the tool must not keep the next copy out.
TEST_F(UserLock, ProgramsTheHolderStartsDoNotKeepIt) {
    // The program becomes this process's child when the holder ends, so that
    // it is collected here.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int program = -1;
    const pid_t holder = StartChild(
        [] {
            if (os::TakeUserLock(kName) != UserLockState::Taken) return -1;
            char path[] = "/bin/sleep";
            char seconds[] = "60";
            char* argv[] = {path, seconds, nullptr};
            pid_t pid = -1;
            return ::posix_spawn(&pid, path, nullptr, nullptr, argv, environ) == 0 ? static_cast<int>(pid)
                                                                                   : -1;
        },
        program);
    ASSERT_GT(holder, 0);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_GT(program, 0) << "the holder did not start its program";

    EXPECT_EQ(::waitpid(program, nullptr, WNOHANG), 0) << "the program no longer runs";
    EXPECT_EQ(os::TakeUserLock(kName), UserLockState::Taken);
    ::kill(program, SIGKILL);
    EXPECT_EQ(::waitpid(program, nullptr, 0), program);
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 0), 0);
}

// A lock file that is a link, a folder or another user's file is not used.
TEST_F(UserLock, NoLockThroughAFileThatIsNotTheUsersOwn) {
    const fs::path target = runtime / "target";
    std::ofstream(target) << "kept";
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock, const fs::path& target);
        bool needsRoot;
    };
    const Case cases[] = {
        {"link", [](const fs::path& lock, const fs::path& to) { fs::create_symlink(to, lock); }, false},
        {"folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, false},
        {"another user's file",
         [](const fs::path& lock, const fs::path&) {
             std::ofstream(lock) << "";
             ASSERT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::getuid() != 0) {
            std::printf("skipped without root: %s\n", c.what);
            continue;
        }
        fs::remove_all(LockFile());
        c.make(LockFile(), target);
        EXPECT_EQ(os::TakeUserLock(kName), UserLockState::Unavailable) << c.what;
    }
    std::ifstream in(target);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "kept");
}

}  // namespace
