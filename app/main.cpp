#include <CLI/CLI.hpp>

#include "engine/loop/engine.h"

int main(int argc, char** argv) {
  CLI::App app{"Slide racer"};
  CLI11_PARSE(app, argc, argv);
  engine::Engine engine;
  engine.RunFrames(10);
  return 0;
}
