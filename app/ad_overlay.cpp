/*
 * Builds the widgets that show the ads network's full-screen ads and banner and the consent
 * service's forms, then keeps them in step with both services. Build creates each panel hidden and
 * stores a reference to it; LateUpdate asks the services what is on screen and switches the panels
 * to match. The buttons do not touch the panels: a tap calls the network or the consent service,
 * and the panel follows at a later LateUpdate, once the service reports the change. Both services
 * are held by plain pointer, so they have to outlive the overlay's last LateUpdate.
 */
#include "app/ad_overlay.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/widget_factory.h"
#include "sdk/ads/local_ads_network.h"
#include "sdk/consent/local_consent_service.h"

namespace app {
namespace {

// Above every canvas of the game, the device notice included.
constexpr int kOverlayOrder = 200;
const engine::Color kAdBackdrop{0.08f, 0.08f, 0.1f, 0.96f};
const engine::Color kBannerColor{0.95f, 0.95f, 0.9f, 1.f};
const engine::Color kCloseColor{0.3f, 0.3f, 0.32f, 1.f};
const engine::Color kFormColor{0.15f, 0.25f, 0.4f, 0.97f};
const engine::Color kConsentColor{0.2f, 0.6f, 0.35f, 1.f};
const engine::Color kFormShade{0.f, 0.f, 0.f, 0.55f};
const engine::Vector2 kFormSize{1020.f, 420.f};

const char* FormatTitle(sdk::AdFormat format) {
  switch (format) {
    case sdk::AdFormat::Interstitial: return "ADVERTISEMENT";
    case sdk::AdFormat::Rewarded: return "REWARDED ADVERTISEMENT";
    case sdk::AdFormat::AppOpen: return "WELCOME BACK";
  }
  // Reached for a value that none of the cases names; without it control would run off the end of
  // a function that must return a string.
  return "ADVERTISEMENT";
}

}  // namespace

AdOverlay& AdOverlay::Build(engine::Scene& scene, sdk::LocalAdsNetwork& network, sdk::LocalConsentService& consent) {
  using scenes::Placement;
  engine::GameObject& canvas = scenes::MakeCanvas(scene, "AdOverlay", nullptr, kOverlayOrder);
  engine::DontDestroyOnLoad(canvas);
  auto& overlay = canvas.AddComponent<AdOverlay>();
  // Both pointers are set as soon as the component exists, because LateUpdate uses them without a
  // null check.
  overlay.network_ = &network;
  overlay.consent_ = &consent;

  engine::GameObject& panel = scenes::MakeFullGroup(scene, "AdPanel", canvas.transform());
  scenes::MakePanel(scene, "AdBackdrop", panel.transform(), kAdBackdrop);
  overlay.adTitle_ = &scenes::MakeLabel(scene, "AdTitle", panel.transform(),
                                        {.anchor = {0.5f, 0.6f}, .size = {1000.f, 100.f}}, "ADVERTISEMENT", 64);
  overlay.countdown_ = &scenes::MakeLabel(scene, "AdCountdown", panel.transform(),
                                          {.anchor = {0.5f, 0.45f}, .size = {600.f, 60.f}}, "", 40);
  engine::Button& close = scenes::MakeButton(scene, "AdClose", panel.transform(),
                                             {.anchor = {0.95f, 0.92f}, .size = {90.f, 90.f}}, kCloseColor, "X");
  // Holds the network by reference, so it has to live as long as the button can be tapped. Hiding
  // the panel is left to LateUpdate, which does it once showing() comes back empty.
  close.onClick.AddListener([&network] { network.CloseShowingAd(); });
  panel.SetActive(false);
  overlay.adPanel_ = &panel;

  engine::GameObject& banner =
      scenes::MakeGroup(scene, "AdBanner", canvas.transform(), {.anchor = {0.5f, 0.f}, .size = {320.f, 50.f}});
  scenes::MakeImage(scene, "AdBannerStrip", banner.transform(), {.size = {320.f, 50.f}}, kBannerColor);
  scenes::MakeLabel(scene, "AdBannerText", banner.transform(), {.size = {320.f, 50.f}}, "Ad", 24,
                    engine::Color{0.2f, 0.2f, 0.2f, 1.f});
  banner.SetActive(false);
  overlay.banner_ = &banner;

  using Answer = sdk::LocalConsentService::FormAnswer;
  struct AnswerButton {
    const char* name;
    const char* caption;
    Answer answer;
    float across;  // from the form's centre
  };
  // Describes a form as data, so that one loop builds them all the same way.
  struct FormLayout {
    const char* name;
    const char* text;
    // A pointer to member: it tells the loop which of the overlay's references receives the
    // finished form.
    engine::Ref<engine::GameObject> AdOverlay::*panel;
    std::vector<AnswerButton> answers;
  };
  // Buttons are 310 wide. Two at -175 and 175 leave a gap of 40 between them; three with centres
  // 340 apart leave gaps of 30 and span 340 + 340 + 310 = 990 of the card's 1020.
  const FormLayout forms[] = {
      {"ConsentForm",
       "May we use your data to show you ads?",
       &AdOverlay::consentPanel_,
       {{"consentButton", "CONSENT", Answer::Consent, -175.f},
        {"doNotConsentButton", "DO NOT CONSENT", Answer::DoNotConsent, 175.f}}},
      {"PrivacyOptionsForm",
       "Privacy options: your consent choice",
       &AdOverlay::privacyPanel_,
       {{"consentButton", "CONSENT", Answer::Consent, -340.f},
        {"doNotConsentButton", "DO NOT CONSENT", Answer::DoNotConsent, 0.f},
        {"closeOptionsButton", "CLOSE", Answer::Close, 340.f}}},
  };
  for (const FormLayout& layout : forms) {
    const std::string name = layout.name;
    // Over the whole screen, as the service's own forms are: the game behind takes no tap until answered.
    engine::GameObject& form = scenes::MakeFullGroup(scene, name, canvas.transform());
    scenes::MakePanel(scene, name + "Shade", form.transform(), kFormShade);
    engine::GameObject& card =
        scenes::MakeGroup(scene, name + "Card", form.transform(), {.anchor = {0.5f, 0.5f}, .size = kFormSize});
    scenes::MakeImage(scene, name + "Backdrop", card.transform(), {.size = kFormSize}, kFormColor);
    scenes::MakeLabel(scene, name + "Text", card.transform(), {.anchor = {0.5f, 0.7f}, .size = {960.f, 80.f}},
                      layout.text, 34);
    for (const AnswerButton& button : layout.answers) {
      const scenes::Placement at{.anchor = {0.5f, 0.22f}, .size = {310.f, 80.f}, .offset = {button.across, 0.f}};
      const engine::Color color = button.answer == Answer::Consent ? kConsentColor : kCloseColor;
      // The answer is copied into the listener, since the layouts are locals that are gone once
      // Build returns. The service is held by reference and has to outlive the button.
      scenes::MakeButton(scene, button.name, card.transform(), at, color, button.caption)
          .onClick.AddListener([&consent, answer = button.answer] { consent.Answer(answer); });
    }
    form.SetActive(false);
    // Member access binds tighter than .*, so this reads as overlay.*(layout.panel) and fills
    // consentPanel_ or privacyPanel_.
    overlay.*layout.panel = &form;
  }
  return overlay;
}

// Reads showing() once, so that the ad panel, its countdown and the banner agree within a frame.
// Each widget reference is tested before use, and a widget that is gone is passed over.
void AdOverlay::LateUpdate() {
  const std::optional<sdk::LocalAdsNetwork::Showing> showing = network_->showing();
  if (engine::GameObject* panel = adPanel_.get()) panel->SetActive(showing.has_value());
  if (showing) {
    if (engine::Text* title = adTitle_.get()) title->text = FormatTitle(showing->format);
    // Held at zero, so an ad past its closing time does not count below it. Rounding up below
    // shows 4.2 seconds left as 5, and 0 appears only when the time is up.
    const double left = std::max(0.0, showing->closesAt - engine::Time::realtimeAsDouble());
    if (engine::Text* countdown = countdown_.get()) {
      countdown->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    }
  }
  // A full-screen ad hides the banner even while the network reports it visible; it returns when
  // the ad is gone.
  if (engine::GameObject* banner = banner_.get()) banner->SetActive(network_->bannerVisible() && !showing);
  // One value is compared with each form in turn, so at most one form is active, and a value that
  // matches neither hides both.
  const auto form = consent_->formOnScreen();
  if (engine::GameObject* panel = consentPanel_.get()) {
    panel->SetActive(form == sdk::LocalConsentService::FormOnScreen::Consent);
  }
  if (engine::GameObject* panel = privacyPanel_.get()) {
    panel->SetActive(form == sdk::LocalConsentService::FormOnScreen::PrivacyOptions);
  }
}

}  // namespace app
