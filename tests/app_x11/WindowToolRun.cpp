// X tools run by a test whose windows they act on: the windows keep handling
// their events while the tool works.
#include "VirtualDisplay.h"

#include "soui/STestApi.h"

namespace x11test {

ToolRun RunTool(const std::vector<std::string>& argv, std::chrono::seconds limit) {
    const auto pump = [](const std::function<bool()>& done, std::chrono::seconds wait) {
        return SOUI::test::PumpUntil(done, wait);
    };
    return RunTool(argv, pump, limit);
}

::testing::AssertionResult Xdotool(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const ToolRun run = RunTool(argv);
    if (output != nullptr) *output = run.output;
    if (run.exitCode == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "xdotool exit " << run.exitCode << ": " << run.output;
}

}  // namespace x11test
