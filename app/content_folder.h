#pragma once
// Where the game finds its content when no --content-dir is given, so that an installed or moved game
// runs: a `content` folder beside the executable, then the installed data folder (from the executable's
// bin folder, <prefix>/share/slide_racer/content), then the source tree the game was built from.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// The folders looked in, in order, for an executable at `executable`.
std::vector<std::filesystem::path> ContentFolderCandidates(const std::filesystem::path& executable);
// The first of `candidates` that holds content (its level catalogue); the last one when none does, so that
// the error names a folder.
std::filesystem::path FirstContentFolder(const std::vector<std::filesystem::path>& candidates);
// The content folder for this process.
std::string DefaultContentFolder();

}  // namespace app
