// Race throughput: runs `slide_racer race --level L --seed S --json` a few times as a player would, each in
// a fresh data folder, and reports car-seconds simulated per wall second (the game time each car was in the
// race, summed over cars, over the wall time), the same per CPU second, and the child's peak resident
// memory, with the median of the runs.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// The targets only choose the words "met" or "missed" in the last line printed; they do not affect
// the exit code.
constexpr double kTargetCarSecondsPerSecond = 5700.0;
constexpr double kTargetPeakMiB = 40.0;

struct Run {
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  double peakMiB = 0.0;
  int cars = 0;
  double raceSeconds = 0.0;
  double carSeconds = 0.0;
};

// Joins whole seconds and microseconds: 2 s and 500000 us give 2.5.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// Runs the racer once as a child process, collects its JSON from a pipe and combines it with the
// time and memory measured from outside. Returns nullopt when the child cannot be started, does
// not exit with 0, or prints something without the expected fields.
std::optional<Run> RaceOnce(const std::string& racer, int level, unsigned seed) {
  std::string pattern = (std::filesystem::temp_directory_path() / "race_throughput_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::nullopt;
  // Copied only after mkdtemp, which replaces the X's in pattern with the name of the folder it
  // made.
  const std::filesystem::path dataDir = pattern;
  std::vector<std::string> args = {racer,     "--data-dir",          dataDir.string(), "race",
                                   "--level", std::to_string(level), "--seed",         std::to_string(seed),
                                   "--json"};
  // These pointers lead into the strings of args, so args must stay unchanged until the spawn. The
  // list must end with a null pointer.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child has no use for the read end; its standard output now goes to the write end.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, racer.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own copy of the write end, or the read loop would never see the end
  // of the output.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // The pipe is drained before the wait: a child that filled it would block on writing and never
  // exit. After a failed spawn nothing is read.
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, so the peak memory of an earlier run cannot carry
  // over into a later one.
  const bool waited = spawned == 0 && wait4(child, &status, 0, &usage) == child;
  // Taken before the folder is removed, so wall time covers start-up, race and output but not the
  // clean-up.
  const auto end = std::chrono::steady_clock::now();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED comes first; a child ended by
  // a signal counts as failed.
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the check below.
  const nlohmann::json result = nlohmann::json::parse(text, nullptr, false);
  if (!result.is_object() || !result.contains("cars") || !result.contains("raceSeconds") ||
      !result.contains("carSeconds")) {
    return std::nullopt;
  }
  Run run;
  run.wallSeconds = std::chrono::duration<double>(end - start).count();
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peakMiB = usage.ru_maxrss / 1024.0;  // ru_maxrss is in KiB on Linux
  run.cars = result["cars"].get<int>();
  run.raceSeconds = result["raceSeconds"].get<double>();
  run.carSeconds = result["carSeconds"].get<double>();
  return run;
}

// Takes a copy, so sorting leaves the caller's order alone. {3, 1, 2} gives 2 and {1, 2, 3, 4}
// gives 2.5. The list must not be empty, as mid - 1 would wrap around.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) * 0.5;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Headless race throughput and peak memory of slide_racer"};
  std::string racer = SLIDE_RACER_PATH;
  int level = 60;
  unsigned seed = 1;
  int runs = 5;
  cli.add_option("--racer", racer, "The slide_racer executable")->capture_default_str();
  cli.add_option("--level", level, "Level raced")->capture_default_str();
  cli.add_option("--seed", seed, "Seed of every run")->capture_default_str();
  // The check for a positive number also guarantees Median at least one value.
  cli.add_option("--runs", runs, "Runs of the same race")->capture_default_str()->check(CLI::PositiveNumber);
  CLI11_PARSE(cli, argc, argv);

  std::vector<double> perWall, perCpu, wall, peak;
  std::printf("run  cars  race s   car-s  wall s  cpu s  car-s/wall s  car-s/cpu s  peak MiB\n");
  for (int k = 1; k <= runs; ++k) {
    const std::optional<Run> run = RaceOnce(racer, level, seed);
    // A single failed run ends the program with 1 and no medians, so a summary always covers the
    // full number of runs.
    if (!run) {
      std::fprintf(stderr, "race_throughput: run %d of %s failed\n", k, racer.c_str());
      return 1;
    }
    perWall.push_back(run->carSeconds / run->wallSeconds);
    perCpu.push_back(run->carSeconds / run->cpuSeconds);
    wall.push_back(run->wallSeconds);
    peak.push_back(run->peakMiB);
    std::printf("%3d  %4d  %6.1f  %6.0f  %6.2f  %5.2f  %12.0f  %11.0f  %8.1f\n", k, run->cars, run->raceSeconds,
                run->carSeconds, run->wallSeconds, run->cpuSeconds, perWall.back(), perCpu.back(), run->peakMiB);
  }
  // The median is taken over the rates of the runs, not worked out from median times: 600
  // car-seconds in 0.1 s enter as 6000.
  const double medianPerWall = Median(perWall);
  const double medianPeak = Median(peak);
  std::printf("median of %d: %.0f car-seconds per wall second (%.0f per CPU second), %.2f s wall, peak %.1f MiB\n",
              runs, medianPerWall, Median(perCpu), Median(wall), medianPeak);
  // The rate meets its target when equal to it, while the peak must stay strictly below: exactly
  // 40 MiB is "missed".
  std::printf("target %.0f car-seconds per wall second: %s; under %.0f MiB: %s\n", kTargetCarSecondsPerSecond,
              medianPerWall >= kTargetCarSecondsPerSecond ? "met" : "missed", kTargetPeakMiB,
              medianPeak < kTargetPeakMiB ? "met" : "missed");
  return 0;
}
