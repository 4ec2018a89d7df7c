// The place on the result panels: read from the finish order once the player has crossed the line,
// else from the race screen's position label, and written with its suffix next to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/result_place.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

// 11 and 12 guard the exception in the suffix rule: they end in 1 and 2 but still take "th".
TEST(ResultPlaceTest, PlacesReadAsTheRaceScreenWritesThem) {
  struct Case {
    int place;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}}) {
    EXPECT_EQ(PlaceText(c.place), c.text);
  }
}

// One panel is reused for all cases, so a text left over from the previous case would be noticed.
TEST(ResultPlaceTest, APanelShowsTheFinishOrderPlaceElseTheLabelsEachTimeItComesUp) {
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().active();
  auto& ui = scene.CreateGameObject("InGameUI").AddComponent<InGameUI>();
  auto& position = scene.CreateGameObject("Position").AddComponent<engine::Text>();
  ui.positionText2 = position;
  auto& player = scene.CreateGameObject("Player").AddComponent<Movements>();
  auto& rival = scene.CreateGameObject("Rival").AddComponent<Movements>();
  ui.playerMovements = player;
  engine::GameObject& panel = scene.CreateGameObject("LevelComplete");
  auto& label = scene.CreateGameObject("Place", &panel.transform()).AddComponent<engine::Text>();
  // Hidden before ResultPlace is added, so the first case is also the first time the component
  // comes up.
  panel.SetActive(false);
  auto& place = panel.AddComponent<ResultPlace>();
  place.placeText = label;
  // The finish order is static and may hold cars from an earlier test.
  FinishPointChecker::leaderBoardCars.clear();

  struct Case {
    std::string label;
    std::vector<Movements*> finished;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"3", {}, "3rd"},          {"- -", {}, ""}, {"", {}, ""}, {"4", {&rival}, "4th"}, {"4", {&rival, &player}, "2nd"},
      {"- -", {&player}, "1st"},
  };
  // With label "4" and only the rival finished, the label decides and gives "4th"; once the player
  // follows the rival, the finish order wins with "2nd". A label without a number and no finish
  // gives an empty text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " / " + std::to_string(c.finished.size()) + " finished");
    position.text = c.label;
    FinishPointChecker::leaderBoardCars.assign(c.finished.begin(), c.finished.end());
    // No frame is run, so the text has to be written during activation itself. Hiding the panel
    // again afterwards makes the next activation a real change.
    panel.SetActive(true);
    EXPECT_EQ(label.text, c.shown);
    panel.SetActive(false);
  }
  // The list holds plain pointers to cars of this engine, which is about to be destroyed.
  FinishPointChecker::leaderBoardCars.clear();
}

}  // namespace
}  // namespace game
