// Writes settings through the engine's stored settings until it is killed. After each Save that
// succeeded it prints what was saved, one "<kind> <key> <value>" line per value, so the test that
// kills it knows what must survive. Floats are printed in hexadecimal to keep every bit.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/prefs/player_prefs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR RUN\n", argv[0]);
    return 2;
  }
  engine::PlayerPrefs::Open(argv[1]);
  const std::string run = argv[2];
  // A writer the test forgot to kill stops on its own.
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int n = 0; std::chrono::steady_clock::now() < stop; ++n) {
    const std::string prefix = "r" + run + "_" + std::to_string(n);
    const int whole = n * 7919 - 1000000;
    const float fraction = static_cast<float>(n) * 0.1f - 3.f;
    const std::string text = "Grüße ✓ \"" + prefix + "\" it's";
    engine::PlayerPrefs::SetInt(prefix + "_i", whole);
    engine::PlayerPrefs::SetFloat(prefix + "_f", fraction);
    engine::PlayerPrefs::SetString(prefix + "_s", text);
    engine::PlayerPrefs::SetInt("counter", n);
    if (!engine::PlayerPrefs::Save()) return 1;
    std::printf("i %s_i %d\nf %s_f %a\ns %s_s %s\nc counter %d\n", prefix.c_str(), whole, prefix.c_str(),
                static_cast<double>(fraction), prefix.c_str(), text.c_str(), n);
    std::fflush(stdout);
  }
  return 0;
}
