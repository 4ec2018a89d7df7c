#pragma once
// Runs the built slide_racer with a command line, as a player types it, and keeps what it printed.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

struct RacerRun {
  int exitCode = -1;    // -1 when it did not start or did not exit by itself
  std::string out;      // standard output
  std::string err;      // standard error
  nlohmann::json json;  // `out` parsed, or a discarded value when it is not one JSON document
};

inline const std::string kRacer = SLIDE_TEST_HELPER_DIR "/../app/slide_racer";

// `shellPrefix` runs before the game in the same shell ("ulimit -f 1; "), which then execs it.
inline RacerRun RunRacer(const std::string& arguments, const std::string& shellPrefix = "") {
  RacerRun run;
  std::string errPattern = (std::filesystem::temp_directory_path() / "slide_racer_err_XXXXXX").string();
  const int errFd = mkstemp(errPattern.data());
  if (errFd < 0) return run;
  close(errFd);
  const std::string command = shellPrefix + "exec " + kRacer + " " + arguments + " 2>" + errPattern;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe) {
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.json = nlohmann::json::parse(run.out, nullptr, false);
  }
  std::ifstream err(errPattern);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::filesystem::remove(errPattern);
  return run;
}

}  // namespace test_support
