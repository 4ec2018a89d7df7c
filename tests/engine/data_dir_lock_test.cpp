#include "engine/prefs/data_dir_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "testkit/temp_dir.h"

namespace engine {
namespace {

TEST(DataDirLockTest, OneHolderAtATimeAndTheSecondLearnsWhoItIs) {
  test_support::TempDir dir;
  const auto folder = dir.path() / "data";
  std::string holder;
  {
    const std::unique_ptr<DataDirLock> first = DataDirLock::Acquire(folder, holder);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(holder.empty());
    EXPECT_EQ(DataDirLock::Acquire(folder, holder), nullptr);
    EXPECT_EQ(holder.rfind("process " + std::to_string(getpid()) + " (engine_tests", 0), 0u) << holder;
  }
  holder.clear();
  EXPECT_NE(DataDirLock::Acquire(folder, holder), nullptr);
  EXPECT_TRUE(holder.empty());
}

// A folder that cannot take a lock file still lets the game start; its stored settings say what is wrong.
TEST(DataDirLockTest, AFolderWithoutRoomForTheLockFileIsNotHeld) {
  test_support::TempDir dir;
  std::string holder;
  const auto notAFolder = dir.path() / "plain";
  { std::ofstream(notAFolder) << "a file where a folder should be"; }
  EXPECT_NE(DataDirLock::Acquire(notAFolder, holder), nullptr);
  EXPECT_TRUE(holder.empty());
}

}  // namespace
}  // namespace engine
