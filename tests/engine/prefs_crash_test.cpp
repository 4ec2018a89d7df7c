// Kills a writing process at random moments and checks that the store stays sound and keeps every
// value the writer had saved.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "testkit/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kWriter = SLIDE_TEST_HELPER_DIR "/helpers/prefs_writer";

// One reported line, split into its parts. The value stays text until ExpectSaved converts it by
// its kind.
struct SavedValue {
  char kind;
  std::string key;
  std::string value;
};

// A run that fails at pipe or fork returns with killed still false, so the test's check of killed
// stops it.
struct WriterRun {
  std::vector<SavedValue> saved;
  bool killed = false;
};

std::vector<SavedValue> ParseLines(const std::string& output) {
  std::vector<SavedValue> saved;
  std::size_t start = 0;
  // Only text closed by a newline counts as a line. A report cut short by the kill is left
  // unparsed, so half a value is not taken for a saved one.
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = output.substr(start, end - start);
    // The search starts past the kind and its space. In "i score 12" it finds index 7, so the key
    // is the 5 characters from index 2 and the value starts at 8. Later spaces stay in the value.
    const std::size_t keyEnd = line.find(' ', 2);
    if (line.size() < 3 || keyEnd == std::string::npos) continue;
    saved.push_back({line[0], line.substr(2, keyEnd - 2), line.substr(keyEnd + 1)});
  }
  return saved;
}

// Starts the writer, lets it run for `lifetime`, kills it with SIGKILL and collects what it reported.
WriterRun WriteUntilKilled(const fs::path& dataDir, int runId, std::chrono::microseconds lifetime) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const std::string dirArg = dataDir.string();
  const std::string runArg = std::to_string(runId);
  char* const args[] = {const_cast<char*>(kWriter), const_cast<char*>(dirArg.c_str()),
                        const_cast<char*>(runArg.c_str()), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(kWriter, args);
    _exit(127);
  }
  // With this end still open here, the pipe would not reach end of file after the writer's death,
  // and the draining loop below would block.
  close(pipeEnds[1]);
  WriterRun run;
  if (child < 0) {
    close(pipeEnds[0]);
    return run;
  }

  std::string output;
  char buffer[4096];
  // The kill lands `lifetime` after the writer's first report, so every run dies mid-writing however
  // slowly the writer starts (sanitizer builds start slowly); a writer that never reports is killed
  // after a generous bound.
  auto killAt = Clock::now() + std::chrono::seconds(20);
  bool reported = false;
  bool open = true;
  while (open) {
    // The cast drops fractions of a millisecond, so the kill may come up to 1 ms early: 0.9 ms
    // left counts as 0 and ends the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
    if (left.count() <= 0) break;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) > 0) {
      const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
      open = got > 0;
      if (!reported && got > 0) {
        reported = true;
        killAt = Clock::now() + lifetime;
      }
    }
  }
  // The child has not been waited for yet, so the process id is still its own even if it has
  // already ended. What it wrote before dying stays in the pipe and is read next.
  kill(child, SIGKILL);
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.saved = ParseLines(output);
  return run;
}

void ExpectSaved(const PrefsStore& store, const SavedValue& saved) {
  SCOPED_TRACE(saved.key);
  // Without this check a missing key could pass, because the default 0 given below may equal the
  // saved value.
  ASSERT_TRUE(store.HasKey(saved.key));
  switch (saved.kind) {
    case 'i': EXPECT_EQ(store.GetInt(saved.key, 0), std::stoi(saved.value)); break;
    case 'f':
      EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(saved.key, 0.f)),
                std::bit_cast<std::uint32_t>(std::strtof(saved.value.c_str(), nullptr)));
      break;
    case 's': EXPECT_EQ(store.GetString(saved.key, ""), saved.value); break;
    default: ADD_FAILURE() << "unexpected line kind " << saved.kind;
  }
}

TEST(PrefsCrash, AKilledWriterLosesNoSavedValueAndLeavesASoundStore) {
  ASSERT_TRUE(fs::exists(kWriter)) << kWriter;
  test_support::TempDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> lifetimeUs(1000, 40000);

  // Values from earlier runs stay in this list and are compared again after each later kill. A key
  // reported twice with different values would fail, so the changing counter has its own kind 'c'
  // and is kept out.
  std::vector<SavedValue> everSaved;
  for (int runId = 0; runId < 25; ++runId) {
    SCOPED_TRACE("run " + std::to_string(runId));
    const WriterRun run = WriteUntilKilled(dir.path(), runId, std::chrono::microseconds(lifetimeUs(random)));
    ASSERT_TRUE(run.killed) << "the writer ended before it was killed";
    ASSERT_FALSE(run.saved.empty()) << "the writer was killed before it reported a save";

    // WriteUntilKilled has already waited for the writer's end, and this store goes out of scope
    // before the next writer starts, so the two do not overlap.
    PrefsStore store(dir.path() / "prefs.sqlite");
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.CheckIntegrity());
    int lastCounter = -1;
    for (const auto& saved : run.saved) {
      if (saved.kind == 'c') {
        lastCounter = std::stoi(saved.value);
      } else {
        everSaved.push_back(saved);
      }
    }
    // The writer may have stored one more counter that it did not live to report.
    if (lastCounter >= 0) {
      const int stored = store.GetInt("counter", -1);
      EXPECT_TRUE(stored == lastCounter || stored == lastCounter + 1) << stored << " after " << lastCounter;
    }
    for (const auto& saved : everSaved) ExpectSaved(store, saved);
  }
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace engine
