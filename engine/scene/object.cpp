#include "engine/scene/object.h"

namespace engine {
namespace {
int64_t NextInstanceId() {
  static int64_t next = 0;
  return ++next;
}
}  // namespace

// Ids grow with creation order; physics and contact dispatch sort by them for a repeatable race.
Object::Object() : instanceId_(NextInstanceId()) {}

}  // namespace engine
