// The browser opener: web addresses reach the opener program as they are;
// anything else is refused with one line on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "os/Browser.h"
#include "os/UnicodeText.h"
#include "tests/support/BrowserRecorder.h"

namespace {

struct OpenCase {
    std::string address;
    bool opened;
    // What the refusal's line holds.
    std::string said;
};

TEST(Browser, OnlyHttpAndHttpsAddressesAreOpened) {
    const OpenCase cases[] = {
        {"http://127.0.0.1:8443/home/agreement", true, ""},
        {"https://support.example/driver/driverquery?a=1&b=$(id)", true, ""},
        {"HTTPS://Upper.Example/Case", true, ""},
        {"file:///etc/passwd", false, "\"file:///etc/passwd\": only http and https addresses are opened"},
        {"ftp://files.example/setup.exe", false, "\"ftp://files.example/setup.exe\": only http and https"},
        {"zorvik-tool://run?x=1", false, "\"zorvik-tool://run?x=1\": only http and https"},
        {"--help", false, "\"--help\": only http and https"},
        {"--https://x.example", false, "\"--https://x.example\": only http and https"},
        {"https://", false, "\"https://\": only http and https"},
        {"https:/\n/x", false, "\"https:/?/x\": only http and https"},
        {"", false, "the page address is empty"},
    };
    BrowserRecorder browser;
    std::vector<std::string> expected;
    for (const OpenCase& c : cases) {
        testing::internal::CaptureStderr();
        os::OpenInBrowser(os::Utf8ToWideLossy(c.address));
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.opened) {
            expected.push_back(c.address);
            EXPECT_EQ(said, "") << c.address;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(said.rfind("browser not started", 0), 0u) << said;
        }
    }
    // The openers run detached, in any order: the web ones are waited for,
    // then a little longer for any refused one started all the same.
    std::vector<std::string> opened = browser.WaitForOpened(expected.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    opened = browser.WaitForOpened(expected.size());
    std::sort(opened.begin(), opened.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
}

}  // namespace
