#pragma once
// The slide's templates, made from the module catalogue and registered in the resources under
// "Modules/" + name: the 13 kinds, the start module and the four finish anchors. The lists are what the
// slide builder chains from.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/resources.h"
#include "game/track/module_catalogue.h"
#include "game/track/module_shape.h"

namespace game {

class ModuleTemplates {
 public:
  static constexpr std::string_view kFolder = "Modules/";

  // Works out every shape once; each instance then only creates objects.
  static ModuleTemplates Register(const ModuleCatalogue& catalogue);

  // One per kind, in TrackType order, each named after its kind.
  const std::vector<std::shared_ptr<const engine::Template>>& types() const { return types_; }
  const std::shared_ptr<const engine::Template>& startModule() const { return startModule_; }
  // "Finish_1" .. "Finish_4".
  const std::vector<std::shared_ptr<const engine::Template>>& endPoints() const { return endPoints_; }
  // A module, start module or finish template by name, and the shape it builds; empty for other names.
  std::shared_ptr<const engine::Template> Find(std::string_view name) const;
  std::shared_ptr<const ModuleShape> Shape(std::string_view name) const;

 private:
  std::vector<std::shared_ptr<const ModuleShape>> shapes_;
  std::vector<std::shared_ptr<const engine::Template>> types_;
  std::shared_ptr<const engine::Template> startModule_;
  std::vector<std::shared_ptr<const engine::Template>> endPoints_;
};

}  // namespace game
