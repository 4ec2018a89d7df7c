/*
 * Exercises the static Application interface: opening addresses, focus, pause and low-memory
 * events, and the target frame rate. The fixture swaps the launcher for one that records each
 * argument list, so no external program starts. Application's state outlives each test, so the
 * launcher, the listeners and the frame rate are put back before a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/application.h"

using namespace engine;

namespace {

class DeviceApplication : public ::testing::Test {
 protected:
  DeviceApplication() {
    // The lambda captures this, so the destructor has to replace it before the fixture goes away.
    // It reads launcherSucceeds at call time, which lets a test switch to failure halfway through.
    Application::SetLauncher([this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return launcherSucceeds;
    });
  }
  ~DeviceApplication() override { Application::SetLauncher({}); }

  std::vector<std::vector<std::string>> launches;
  bool launcherSucceeds = true;
};

TEST_F(DeviceApplication, OpenUrlRefusesAnythingButWebAndMailAddresses) {
  // Covers schemes with nothing after them, a line break inside an otherwise valid address, and
  // "xhttps", which contains an accepted scheme but does not start with it.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "", "https://",
                          "mailto:", "/usr/bin/xterm", "-e sh", "https://example.com\n--help", "xhttps://a.b"}) {
    LogCapture log(LogCapture::Channel::Engine);
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(log.Contains("OpenURL")) << url;
  }
  EXPECT_TRUE(launches.empty());
}

TEST_F(DeviceApplication, OpenUrlPassesTheAddressAsOneArgument) {
  // Shell characters, quotes and spaces must arrive unchanged in a single argument, and the
  // upper-case address shows that the scheme is matched without regard to case.
  const std::vector<std::string> urls = {
      "https://example.com/?q=a;b&c=$(rm -rf ~)|`id` > /tmp/x 'quoted' \"too\"",
      "HTTP://EXAMPLE.COM/Privacy",
      "mailto:support@example.com?subject=Hi there",
  };
  for (const std::string& url : urls) EXPECT_TRUE(Application::OpenURL(url)) << url;
  ASSERT_EQ(launches.size(), urls.size());
  for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(launches[i], (std::vector<std::string>{"xdg-open", urls[i]}));

  launcherSucceeds = false;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(DeviceApplication, FocusAndPauseListenersHearChangesOnly) {
  std::vector<bool> focus, pause;
  int lowMemory = 0;
  ListenerId f = Application::focusChanged().AddListener([&](bool v) { focus.push_back(v); });
  ListenerId p = Application::pauseChanged().AddListener([&](bool v) { pause.push_back(v); });
  ListenerId m = Application::lowMemory().AddListener([&] { ++lowMemory; });

  Application::RaiseFocusChanged(false);
  // Repeats the current value, so listeners must not be called: three raises leave focus with two
  // entries. Low memory has no state to compare, so both of its raises count.
  Application::RaiseFocusChanged(false);
  EXPECT_FALSE(Application::isFocused());
  Application::RaiseFocusChanged(true);
  Application::RaisePauseChanged(true);
  Application::RaisePauseChanged(false);
  Application::RaiseLowMemory();
  Application::RaiseLowMemory();

  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(pause, (std::vector<bool>{true, false}));
  EXPECT_EQ(lowMemory, 2);
  EXPECT_TRUE(Application::isFocused());
  Application::focusChanged().RemoveListener(f);
  Application::pauseChanged().RemoveListener(p);
  Application::lowMemory().RemoveListener(m);
}

TEST_F(DeviceApplication, TargetFrameRateDefaultsToThePlatformsChoice) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

}  // namespace
