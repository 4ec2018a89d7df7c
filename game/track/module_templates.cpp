/*
 * Works out a shape for each catalogue name and registers a build function for it as a resource
 * template. Register fills the lists in catalogue order, and the build functions share ownership
 * of the shapes, so creating an instance repeats no geometry work. Find and Shape then look up the
 * template and the shape by the same name.
 */
#include "game/track/module_templates.h"

#include <string>

#include "game/track/finish_builder.h"
#include "game/track/module_builder.h"
#include "game/track/start_builder.h"
#include "game/track/track_type.h"

namespace game {

namespace {

std::shared_ptr<const engine::Template> RegisterTemplate(const std::string& name,
                                                         std::function<engine::GameObject&(engine::Scene&)> build) {
  // The folder belongs to the resource path alone; the template's own name stays bare, which is
  // what Find compares.
  const std::string path = std::string(ModuleTemplates::kFolder) + name;
  engine::Resources::Register(path, {name, std::move(build)});
  return engine::Resources::Load(path);
}

}  // namespace

ModuleTemplates ModuleTemplates::Register(const ModuleCatalogue& catalogue) {
  ModuleTemplates templates;
  for (const std::string& name : ModuleCatalogue::ModuleNames()) {
    const ModuleDescription* found = catalogue.FindModule(name);
    // A name the catalogue lacks gets its default description, so each listed name still yields a
    // shape and a template.
    const ModuleDescription description = found ? *found : catalogue.DefaultModule(name);
    auto shape = std::make_shared<const ModuleShape>(name, description.pieces, description.spots, catalogue);
    templates.shapes_.push_back(shape);
    // Names that parse as a track type go to types_ in list order; a name that does not is taken
    // as the start module, and a second such name would replace the first.
    if (ParseTrackType(name)) {
      templates.types_.push_back(RegisterTemplate(
          name, [shape](engine::Scene& scene) -> engine::GameObject& { return BuildModule(scene, *shape); }));
      continue;
    }
    // Copied out so that the build function, which runs later, holds no reference to the caller's
    // catalogue.
    const CrossSection section = catalogue.crossSection;
    const float joinGrade = catalogue.joinGrade;
    templates.startModule_ =
        RegisterTemplate(name, [shape, section, joinGrade](engine::Scene& scene) -> engine::GameObject& {
          return BuildStartModule(scene, *shape, section, joinGrade);
        });
  }
  for (const std::string& name : ModuleCatalogue::FinishNames()) {
    const FinishDescription* found = catalogue.FindFinish(name);
    const FinishDescription description = found ? *found : catalogue.DefaultFinish(name);
    // A finish is shaped from its run-out pieces alone and carries no spots.
    auto shape = std::make_shared<const ModuleShape>(name, description.runOut, std::vector<ModuleSpot>{}, catalogue);
    templates.shapes_.push_back(shape);
    const CrossSection section = catalogue.crossSection;
    templates.endPoints_.push_back(
        RegisterTemplate(name, [shape, description, section](engine::Scene& scene) -> engine::GameObject& {
          return BuildFinishAnchor(scene, *shape, description, section);
        }));
  }
  return templates;
}

std::shared_ptr<const engine::Template> ModuleTemplates::Find(std::string_view name) const {
  for (const auto* list : {&types_, &endPoints_}) {
    for (const auto& made : *list) {
      if (made->name == name) return made;
    }
  }
  // The null check comes first because a default-constructed object has no start module.
  return startModule_ && startModule_->name == name ? startModule_ : nullptr;
}

std::shared_ptr<const ModuleShape> ModuleTemplates::Shape(std::string_view name) const {
  for (const auto& shape : shapes_) {
    if (shape->name == name) return shape;
  }
  return nullptr;
}

}  // namespace game
