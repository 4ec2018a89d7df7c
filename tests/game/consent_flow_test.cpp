#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "game/ads/ccpa_handler.h"
#include "game/ads/ump_consent_manager.h"
#include "sdk/consent/local_consent_service.h"

namespace game {
namespace {

// The first scene: the consent wrapper, the consent step and its splash elements.
struct FirstScene {
  using Unanswered = sdk::LocalConsentService::Unanswered;
  explicit FirstScene(const sdk::ConsentConfig& config, int items = 1,
                      Unanswered unanswered = Unanswered::CompleteOnClock)
      : service(config, engine.mainThread(), unanswered) {
    engine::Scene& scene = engine.scenes().active();
    manager = &scene.CreateGameObject("UMPConsentManager").AddComponent<UMPConsentManager>();
    manager->consent = &service;
    for (int i = 0; i < items; ++i) {
      engine::GameObject& item = scene.CreateGameObject("Item" + std::to_string(i));
      item.SetActive(false);
      splash.push_back(&item);
    }
    handler = &scene.CreateGameObject("CCPAHandler").AddComponent<CCPAHandler>();
    for (engine::GameObject* item : splash) handler->splashItems.emplace_back(item);
  }
  // Real time at which splash element `index` first shows; -1 when it never does within `limit` seconds.
  double ShownAt(size_t index, double limit = 10.0) {
    while (engine.clock().realtime < limit) {
      engine.Frame();
      if (splash[index]->activeSelf()) return engine.clock().realtime;
    }
    return -1.0;
  }
  // Runs frames until `form` is on screen; false when it does not come within `limit` seconds.
  bool WaitForForm(sdk::LocalConsentService::FormOnScreen form, double limit = 10.0) {
    while (engine.clock().realtime < limit) {
      engine.Frame();
      if (service.formOnScreen() == form) return true;
    }
    return false;
  }

  engine::Engine engine;
  sdk::LocalConsentService service;
  UMPConsentManager* manager = nullptr;
  CCPAHandler* handler = nullptr;
  std::vector<engine::GameObject*> splash;
};

class ConsentFlow : public ::testing::Test {
 protected:
  void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

sdk::ConsentConfig Service(sdk::ConsentStatus status, bool formAvailable = false, std::string error = "") {
  sdk::ConsentConfig config;
  config.seconds = 0.5f;
  config.status = status;
  config.formAvailable = formAvailable;
  config.error = std::move(error);
  return config;
}

// 1.1 s of waits, the reveal's own 0.02 s, and each wait ending on a frame.
constexpr double kSecondLaunchReveal = 1.16;

TEST_F(ConsentFlow, EveryOutcomeOfAFirstLaunchCompletesTheFlowAndStoresTheMarker) {
  struct Case {
    const char* what;
    sdk::ConsentConfig config;
    int outcome;
    int answers;  // of the service, 0.5 s each
  };
  const Case cases[] = {
      {"not required", Service(sdk::ConsentStatus::NotRequired), 3, 1},
      {"service error", Service(sdk::ConsentStatus::NotRequired, false, "Network error"), 0, 1},
      // Update, load the form, the viewer answers it.
      {"required, with a form", Service(sdk::ConsentStatus::Required, true), 3, 3},
      {"required, no form", Service(sdk::ConsentStatus::Required), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteAll();
    FirstScene scene(c.config);
    std::vector<int> outcomes;
    const int listener = UMPConsentManager::AddConsentCallback([&](int outcome) { outcomes.push_back(outcome); });
    const double shownAt = scene.ShownAt(0);
    UMPConsentManager::RemoveConsentCallback(listener);
    // As a second launch (below), later by the service's answers and a frame each to deliver them.
    EXPECT_NEAR(shownAt, kSecondLaunchReveal + 0.5 * c.answers, 0.12);
    EXPECT_EQ(outcomes, std::vector<int>{c.outcome});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CCPA"), 1);
    EXPECT_TRUE(scene.handler->splashItems.empty());
  }
}

TEST_F(ConsentFlow, ASecondLaunchAsksNothingAndRevealsAfterASecond) {
  engine::PlayerPrefs::SetInt("CCPA", 1);
  sdk::ConsentConfig config = Service(sdk::ConsentStatus::Required, true);
  FirstScene scene(config);
  EXPECT_NEAR(scene.ShownAt(0), kSecondLaunchReveal, 0.05);
  EXPECT_EQ(scene.service.status(), sdk::ConsentStatus::Unknown) << "the service was never asked";
}

TEST_F(ConsentFlow, FifteenSplashElementsPauseASecondAfterTheEleventh) {
  engine::PlayerPrefs::SetInt("CCPA", 1);
  FirstScene scene(Service(sdk::ConsentStatus::NotRequired), 15);
  std::vector<double> shown;
  for (size_t i = 0; i < 15; ++i) shown.push_back(scene.ShownAt(i));
  EXPECT_NEAR(shown[10] - shown[9], 0.02, 0.025);
  EXPECT_NEAR(shown[11] - shown[10], 1.02, 0.025);
  EXPECT_NEAR(shown[12] - shown[11], 0.02, 0.025);
}

TEST_F(ConsentFlow, WithdrawingWhileConsentIsRequiredAnswersMinusOneAtOnce) {
  engine::PlayerPrefs::SetInt("CCPA", 1);
  FirstScene scene(Service(sdk::ConsentStatus::Required, true));
  scene.manager->GetConsent();
  scene.engine.RunFrames(60);
  ASSERT_EQ(scene.service.status(), sdk::ConsentStatus::Required);
  std::vector<int> answers;
  scene.manager->WihtdrawConsent([&](int status) { answers.push_back(status); });
  EXPECT_EQ(answers, std::vector<int>{-1});
}

TEST_F(ConsentFlow, WithdrawingObtainedConsentShowsThePrivacyFormAndAnswersTheStatusNextFrame) {
  engine::PlayerPrefs::SetInt("CCPA", 1);
  sdk::ConsentConfig config = Service(sdk::ConsentStatus::Obtained);
  FirstScene scene(config);
  scene.manager->GetConsent();
  scene.engine.RunFrames(60);
  std::vector<int> answers;
  scene.manager->WihtdrawConsent([&](int status) { answers.push_back(status); });
  bool formShown = false;
  for (int frame = 0; frame < 200 && answers.empty(); ++frame) {
    scene.engine.Frame();
    formShown |= scene.service.formOnScreen() == sdk::LocalConsentService::FormOnScreen::PrivacyOptions;
  }
  EXPECT_TRUE(formShown);
  EXPECT_EQ(answers, std::vector<int>{3});
}

using Form = sdk::LocalConsentService::FormOnScreen;
using Answer = sdk::LocalConsentService::FormAnswer;

// The player answers the consent form as soon as it shows: that answer is the outcome, delivered once,
// and the form's own answer time then passes without a second one.
TEST_F(ConsentFlow, TheAnswerTappedOnTheConsentFormIsTheOutcomeAndComesOnce) {
  struct Case {
    Answer answer;
    int outcome;
    sdk::ConsentStatus status;
  };
  for (const Case& c : {Case{Answer::Consent, 3, sdk::ConsentStatus::Obtained},
                        Case{Answer::DoNotConsent, 2, sdk::ConsentStatus::Required}}) {
    SCOPED_TRACE(c.outcome);
    engine::PlayerPrefs::DeleteAll();
    sdk::ConsentConfig config = Service(sdk::ConsentStatus::Required, true);
    config.answer = sdk::ConsentStatus::NotRequired;  // what the time-out would have answered
    FirstScene scene(config);
    std::vector<int> outcomes;
    const int listener = UMPConsentManager::AddConsentCallback([&](int outcome) { outcomes.push_back(outcome); });
    ASSERT_TRUE(scene.WaitForForm(Form::Consent));
    EXPECT_FALSE(scene.service.Answer(Answer::Close)) << "the consent form has no close";
    EXPECT_TRUE(scene.service.Answer(c.answer));
    EXPECT_FALSE(scene.service.Answer(c.answer)) << "a second tap finds no form";
    scene.engine.RunFrames(300);
    UMPConsentManager::RemoveConsentCallback(listener);
    EXPECT_EQ(outcomes, std::vector<int>{c.outcome});
    EXPECT_EQ(scene.service.status(), c.status);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CCPA"), 1);
    EXPECT_TRUE(scene.splash[0]->activeSelf());
  }
}

// In the window nothing answers for the player: the splash waits for the tap.
TEST_F(ConsentFlow, AFormThatWaitsForThePlayerHoldsTheSplashUntilAnswered) {
  FirstScene scene(Service(sdk::ConsentStatus::Required, true), 1, sdk::LocalConsentService::Unanswered::Wait);
  ASSERT_TRUE(scene.WaitForForm(Form::Consent));
  scene.engine.RunFrames(60 * 30);
  EXPECT_EQ(scene.service.formOnScreen(), Form::Consent);
  EXPECT_FALSE(scene.splash[0]->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CCPA"), 0);
  ASSERT_TRUE(scene.service.Answer(Answer::Consent));
  const double answeredAt = scene.engine.clock().realtime;
  EXPECT_NEAR(scene.ShownAt(0, answeredAt + 2.0) - answeredAt, 0.2, 0.1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CCPA"), 1);
}

// Withdrawing from the settings shows the privacy options; what the player picks there is the status the
// settings panel receives (2 makes the next launch ask again), and closing them keeps consent as it was.
TEST_F(ConsentFlow, ThePrivacyOptionsAnswerIsTheStatusTheWithdrawalReceives) {
  struct Case {
    Answer answer;
    int status;
  };
  for (const Case& c : {Case{Answer::DoNotConsent, 2}, Case{Answer::Consent, 3}, Case{Answer::Close, 3}}) {
    SCOPED_TRACE(c.status);
    engine::PlayerPrefs::SetInt("CCPA", 1);
    FirstScene scene(Service(sdk::ConsentStatus::Obtained, true), 1, sdk::LocalConsentService::Unanswered::Wait);
    scene.manager->GetConsent();
    scene.engine.RunFrames(60);
    std::vector<int> answers;
    scene.manager->WihtdrawConsent([&](int status) { answers.push_back(status); });
    ASSERT_TRUE(scene.WaitForForm(Form::PrivacyOptions));
    EXPECT_TRUE(scene.service.Answer(c.answer));
    scene.engine.RunFrames(30);
    EXPECT_EQ(answers, std::vector<int>{c.status});
  }
}

// The service keeps its status across launches: consent given on the first launch is what a later one
// starts from, so the settings can still withdraw it there.
TEST_F(ConsentFlow, ConsentGivenOnTheFirstLaunchCanBeWithdrawnAfterARestart) {
  const sdk::ConsentConfig config = Service(sdk::ConsentStatus::Required, true);
  {
    FirstScene first(config, 1, sdk::LocalConsentService::Unanswered::Wait);
    ASSERT_TRUE(first.WaitForForm(Form::Consent));
    ASSERT_TRUE(first.service.Answer(Answer::Consent));
    first.engine.RunFrames(30);
  }
  ASSERT_EQ(engine::PlayerPrefs::GetInt("CCPA"), 1);
  FirstScene later(config, 1, sdk::LocalConsentService::Unanswered::Wait);
  EXPECT_EQ(later.service.status(), sdk::ConsentStatus::Obtained);
  std::vector<int> answers;
  later.manager->WihtdrawConsent([&](int status) { answers.push_back(status); });
  ASSERT_TRUE(later.WaitForForm(Form::PrivacyOptions));
  EXPECT_TRUE(later.service.Answer(Answer::DoNotConsent));
  later.engine.RunFrames(30);
  EXPECT_EQ(answers, std::vector<int>{2});
}

}  // namespace
}  // namespace game
