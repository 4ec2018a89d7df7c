// The data folder of a command: one game at a time, then its stored settings.
#include <cstdio>

#include "app/commands.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/player_prefs.h"

namespace app {

std::filesystem::path CommandContext::DataDir() const {
  return dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(dataDir);
}

bool OpenDataFolder(CommandContext& context, const char* command) {
  const std::filesystem::path dir = context.DataDir();
  if (!context.dataDirLock) {
    std::string holder;
    context.dataDirLock = engine::DataDirLock::Acquire(dir, holder);
    if (!context.dataDirLock) {
      std::fprintf(stderr, "%s: the data folder %s is in use by %s; one game at a time can use it\n", command,
                   dir.c_str(), holder.c_str());
      return false;
    }
  }
  engine::PlayerPrefs::Open(dir);
  return true;
}

}  // namespace app
