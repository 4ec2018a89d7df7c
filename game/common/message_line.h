#pragma once
// What the game's other parts use of the toast without depending on the race screen: the one fading
// message line. Toast (game/race_ui) is the one message line.
#include <string>

namespace game {

class MessageLine {
 public:
  // The live toast; null when there is none.
  static MessageLine* current();

  virtual void Show(const std::string& message, float hideDelay) = 0;

 protected:
  ~MessageLine() = default;
};

}  // namespace game
