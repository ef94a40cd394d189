// A copy of the program started while another one runs from the same folder,
// so under the same user's lock.
#include <gtest/gtest.h>
#include <signal.h>

#include "ProgramRun.h"
#include "tests/support/LocalService.h"

namespace apptest {
namespace {

using SecondCopy = ProgramTest;

// The first copy running, and stopped (SIGSTOP) as a debugger or the shell's
// Ctrl+Z leaves it: either way it is there.
TEST_F(SecondCopy, OnlySaysSoAndAsksTheServiceNothing) {
    ProgramFolder folder;
    for (const bool stopped : {false, true}) {
        service.ResetLog();
        ProgramRun first(folder, Env());
        ASSERT_TRUE(WaitUntil([&] { return Initialised() && !service.Log("/").empty(); })) << first.Output();
        if (stopped) {
            ASSERT_EQ(::kill(first.Pid(), SIGSTOP), 0);
        }
        service.ResetLog();

        ProgramRun second(folder, Env());
        EXPECT_EQ(second.WaitForExit(), 0) << second.Output();
        EXPECT_EQ(second.MessageBoxes(), std::vector<std::string>{"程序已经在运行！"}) << stopped;
        EXPECT_TRUE(service.Log().empty()) << stopped;
        EXPECT_TRUE(first.Running());

        if (stopped) ::kill(first.Pid(), SIGCONT);
        first.RequestClose();
        EXPECT_EQ(first.WaitForExit(), 0) << first.Output();
    }
}

}  // namespace
}  // namespace apptest
