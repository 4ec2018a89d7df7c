/*
 * Keeps the application's settings, flags and event lists in one function-local State that the
 * static methods read and write. Focus and pause reports are compared with the stored flag first,
 * so a repeated report stops there and a change is stored and then sent to listeners. Opening an
 * address runs a filter, then either the installed launcher or a direct process spawn.
 */
#include "engine/device/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::string_view kVersion = "1.0.0";

struct State {
  int targetFrameRate = -1;
  bool focused = true;
  bool paused = false;
  bool runInBackground = false;
  bool quitRequested = false;
  Application::Launcher launcher;
  Event<> lowMemory;
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
};

State& state() {
  static State s;
  return s;
}

bool Spawn(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  std::vector<char*> argv;
  // posix_spawnp wants mutable char pointers. They point into args, which outlives the call, and
  // the list must end with a null pointer.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The program is looked up on PATH. Success means only that it started; its exit status is
  // collected by the detached thread and dropped.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The opener hands the page on and exits; reap it so that no zombie is left.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char c) {
           return p == std::tolower(static_cast<unsigned char>(c));
         });
}

bool IsOpenable(std::string_view url) {
  bool hasControl =
      std::any_of(url.begin(), url.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
  if (hasControl) return false;
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    // A bare scheme such as "mailto:" is refused, since something must follow it.
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

}  // namespace

// Replacing the whole struct also drops the launcher and the quit request, not just the settings.
void Application::Reset() { state() = State{}; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  state().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

std::string_view Application::version() { return kVersion; }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isFocused() { return state().focused; }
bool Application::runInBackground() { return state().runInBackground; }
void Application::SetRunInBackground(bool run) { state().runInBackground = run; }

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenable(url)) {
    EngineLog::Warning("OpenURL refused an address: only http, https and mailto ones are opened");
    return false;
  }
  std::vector<std::string> argv{"xdg-open", std::string(url)};
  const Launcher& launcher = state().launcher;
  // An empty std::function tests false, which is how clearing the launcher brings Spawn back.
  if (launcher ? launcher(argv) : Spawn(argv)) return true;
  EngineLog::Warning("OpenURL could not start xdg-open for " + std::string(url));
  return false;
}

void Application::SetLauncher(Launcher launcher) { state().launcher = std::move(launcher); }

void Application::Quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }

Event<>& Application::lowMemory() { return state().lowMemory; }
Event<bool>& Application::focusChanged() { return state().focusChanged; }
Event<bool>& Application::pauseChanged() { return state().pauseChanged; }

void Application::RaiseLowMemory() { state().lowMemory.Invoke(); }

void Application::RaiseFocusChanged(bool focused) {
  if (focused == state().focused) return;
  // Stored before the event goes out, so a listener that calls isFocused() sees the new value, and
  // one that raises the same value again ends at the check above.
  state().focused = focused;
  state().focusChanged.Invoke(focused);
}

void Application::RaisePauseChanged(bool paused) {
  if (paused == state().paused) return;
  state().paused = paused;
  state().pauseChanged.Invoke(paused);
}

}  // namespace engine
