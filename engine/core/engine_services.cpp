/*
 * Holds one process-wide pointer to the running services, null until MakeCurrent sets it; Get logs
 * and aborts on null, while current hands the null to its caller.
 */
#include "engine/core/engine_services.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {
EngineServices*& Current() {
  static EngineServices* current = nullptr;
  return current;
}
}  // namespace

EngineServices* EngineServices::current() { return Current(); }

EngineServices& EngineServices::Get() {
  EngineServices* e = Current();
  if (!e) {
    EngineLog::Error("engine call with no engine running");
    std::abort();
  }
  return *e;
}

void EngineServices::MakeCurrent(EngineServices* services) { Current() = services; }

}  // namespace engine
