#pragma once
// What the race's other parts use of the slide builder without depending on how it builds: the race path
// it assembled and the calls the race screen and the computer cars make into it. TobogganGenerator
// (game/track) is the one slide builder.
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class SlideBuilder {
 public:
  using Path = std::vector<engine::Vector3>;

  // Every change replaces the list rather than editing it, so a reader keeps the list it took.
  inline static std::shared_ptr<Path> TotalPath = std::make_shared<Path>();

  // The slide builder of the gameplay scene; null when there is none.
  static SlideBuilder* current();

  virtual void CallBalanceAICars() = 0;
  virtual void UnRegisterdCar(engine::GameObject& obj) = 0;
  virtual void Load_iAd() = 0;

 protected:
  ~SlideBuilder() = default;
};

}  // namespace game
