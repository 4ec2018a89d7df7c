// The headless smoke run: the engine, physics, stored settings and analytics working together for a
// few seconds of game time, without the game's content.
#include <chrono>
#include <cstdio>

#include "app/commands.h"
#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"
#include "game/analytics/analytics.h"
#include "game/save/constant.h"
#include "game/save/player_pref.h"

namespace app {
namespace {

constexpr float kSmokeSeconds = 10.f;

// Lets a ball fall onto a tilted box and prints how far it got. The data folder is opened before
// the engine is created; if that fails, the command ends with exit code 2 and nothing is
// simulated. The figures are printed for a reader and do not change the exit code.
void RunSmoke(CommandContext& context) {
  if (!OpenDataFolder(context, "smoke")) {
    context.exitCode = 2;
    return;
  }
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().active();

  scene.CreateGameObject("Analytics").AddComponent<game::Analytics>();

  engine::GameObject& ramp = scene.CreateGameObject("Ramp");
  // The tilt about the x axis makes the box's long z side a slope for the ball to roll along.
  ramp.transform().SetRotation(engine::Quat::Euler(15.f, 0.f, 0.f));
  ramp.AddComponent<engine::BoxCollider>().SetSize({6.f, 1.f, 200.f});

  engine::GameObject& ball = scene.CreateGameObject("Ball");
  ball.transform().SetPosition({0.f, 30.f, -80.f});
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  ball.AddComponent<engine::Rigidbody>();

  // A copy, since the ball's position changes during the run.
  const engine::Vector3 start = ball.transform().position();
  // The cast drops a partial frame; a step of 0.25 s would give 40 frames.
  const int frames = static_cast<int>(kSmokeSeconds / engine.options().frameStep);
  // Only RunFrames is timed, not the scene's setup, and the steady clock ignores changes to the
  // system time.
  auto began = std::chrono::steady_clock::now();
  engine.RunFrames(frames);
  double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();

  const engine::Vector3 end = ball.transform().position();
  std::printf("slide_racer smoke run: %d frames (%.1f s of game time) in %.1f ms\n", frames, kSmokeSeconds, wallMs);
  std::printf("  ball rolled from z=%.1f to z=%.1f and dropped %.1f units\n", start.z, end.z, start.y - end.y);
  std::printf("  stored level: %d, remote config: app open ads %s, ad region blocked %s\n",
              game::PlayerPref::LevelNumber() + 1, game::Constant::canShowGARemoteAppOpenAd ? "on" : "off",
              game::Constant::ifUserGeoIsCN ? "yes" : "no");
  // The level number printed above comes from the stored settings, so they are closed last.
  engine::PlayerPrefs::Close();
}

}  // namespace

void AddSmokeCommand(CLI::App& cli, CommandContext& context) {
  cli.add_subcommand("smoke", "Run the engine headless for a few seconds and report")->callback([&context] {
    RunSmoke(context);
  });
}

}  // namespace app
