#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps its stored settings unless told otherwise: $XDG_DATA_HOME/slide_racer, else
// $HOME/.local/share/slide_racer, else ./slide_racer_data.
std::filesystem::path DefaultDataDir();

}  // namespace engine
