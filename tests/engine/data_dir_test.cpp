/*
 * Checks which folder DefaultDataDir() picks for combinations of two environment variables. Each
 * table row sets both through scoped guards, calls the function, and lets the guards restore the
 * environment before the next row, so no row sees another's values.
 */
#include "engine/prefs/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears one environment variable and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string before Set runs, because setenv may invalidate the pointer getenv
    // returned. An unset variable leaves old_ empty, so the destructor unsets it again.
    if (const char* old = getenv(name)) old_ = old;
    Set(name, value);
  }
  ~ScopedEnv() { Set(name_, old_ ? old_->c_str() : nullptr); }

 private:
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  const char* name_;
  std::optional<std::string> old_;
};

struct DataDirCase {
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

TEST(DefaultDataDir, FollowsXdgThenHomeThenTheWorkingFolder) {
  // A relative XDG path counts as unset and falls through to HOME; an empty HOME likewise falls
  // through to the working folder.
  const DataDirCase cases[] = {
      {"/xdg/data", "/home/player", "/xdg/data/slide_racer"},
      {"relative/data", "/home/player", "/home/player/.local/share/slide_racer"},
      {"", "/home/player", "/home/player/.local/share/slide_racer"},
      {nullptr, "/home/player", "/home/player/.local/share/slide_racer"},
      {"/xdg/data", nullptr, "/xdg/data/slide_racer"},
      {nullptr, "", "./slide_racer_data"},
      {nullptr, nullptr, "./slide_racer_data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "<unset>") +
                 " HOME=" + (c.home ? c.home : "<unset>"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace engine
