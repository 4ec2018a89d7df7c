#pragma once
// Runs the built slide_racer with a command line, as a player types it, and keeps what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

struct RacerRun {
  int exitCode = -1;  // -1 when it did not start or did not exit by itself
  std::string out;    // standard output (standard error for RunRacerForErrors); the other is dropped
  nlohmann::json json;  // `out` parsed, or a discarded value when it is not one JSON document
};

// `redirect` says what the shell does with the two outputs; what is left on standard output is kept.
inline RacerRun RunRacerKeeping(const std::string& arguments, const char* redirect) {
  RacerRun run;
  const std::string racer = SLIDE_TEST_HELPER_DIR "/../app/slide_racer";
  FILE* pipe = popen((racer + " " + arguments + " " + redirect).c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.json = nlohmann::json::parse(run.out, nullptr, false);
  return run;
}

inline RacerRun RunRacer(const std::string& arguments) { return RunRacerKeeping(arguments, "2>/dev/null"); }

// What it said on standard error, in `out`; standard output is dropped.
inline RacerRun RunRacerForErrors(const std::string& arguments) {
  return RunRacerKeeping(arguments, "2>&1 >/dev/null");
}

}  // namespace test_support
