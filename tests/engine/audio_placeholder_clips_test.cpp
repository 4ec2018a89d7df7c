/*
 * Synthesises the placeholder sounds, finds them by name in the clip registry and judges their
 * samples as numbers instead of by ear. One test walks a table of names and checks length,
 * loudness and smooth ends, with a different rule for loops than for one-shots. The other checks
 * that similar sounds differ and that synthesising again registers new clips with the same
 * samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/placeholder_clips.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

// A clip name, whether it is played round, and its longest allowed length; the music alone
// overrides the two seconds.
struct Expected {
  const char* name;
  bool loop;
  float maxSeconds = 2.f;
};

// The clip fields the game fills: the sound manager's effects and each car's own sounds.
const Expected kClips[] = {
    {"buttonClickSound", false}, {"carRace", true},  {"carFly", true},       {"carLand", false},
    {"hitGround", false},        {"Pool", false},    {"hitObstacle", false}, {"nitro", false},
    {"cashDeduction", false},    {"victory", false}, {"upGrade", false},     {"reward", false},
    {"propHit", false},          {"carSkid", true},  {"carJump", false},     {"smallWin", false},
    {"carObstacleHit", false},   {"Idlecar", true},  {"carOffPath", false},  {"carHit", false},
    {"bgMusic", true, 10.f},
};

TEST(PlaceholderClipsTest, EveryClipTheGameUsesIsAudibleWithoutClicksOrClipping) {
  Engine engine;
  SynthesisePlaceholderClips();
  for (const Expected& expected : kClips) {
    SCOPED_TRACE(expected.name);
    const std::shared_ptr<const AudioClip> clip = AudioClips::Find(expected.name);
    // Stops the test at the first name not found, since the checks below read through the pointer.
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.03f);
    EXPECT_LE(clip->length(), expected.maxSeconds);
    const std::vector<int16_t>& s = clip->samples();
    // Adding 0.5 rounds to the nearest whole sample; plain truncation could lose one when the
    // float product falls just short.
    ASSERT_EQ(s.size(), static_cast<size_t>(clip->length() * clip->frequency() * clip->channels() + 0.5f));
    int peak = 0;
    int largestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // The peak must pass 6553, a fifth of full scale, to be audible, and stay below 32767 so that
    // no positive peak is cut flat.
    EXPECT_GT(peak, 32767 / 5);
    EXPECT_LT(peak, 32767);
    if (expected.loop) {
      // Played round, the step from the last sample to the first is no jump the clip does not make anyway.
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    } else {
      // A one-shot must start and end within 655 of silence, or the jump would be heard as a
      // click.
      EXPECT_LT(std::abs(s.front()), 32767 / 50);
      EXPECT_LT(std::abs(s.back()), 32767 / 50);
    }
  }
}

TEST(PlaceholderClipsTest, ClipsDifferFromEachOtherAndRegisteringAgainReplacesThem) {
  Engine engine;
  SynthesisePlaceholderClips();
  const auto first = AudioClips::Find("carRace");
  EXPECT_NE(first->samples(), AudioClips::Find("Idlecar")->samples());
  EXPECT_NE(AudioClips::Find("carHit")->samples(), AudioClips::Find("carObstacleHit")->samples());
  SynthesisePlaceholderClips();
  // Pointers are compared here and samples on the next line. Holding the first clip keeps it
  // alive, so its address cannot be reused by the new one.
  EXPECT_NE(AudioClips::Find("carRace"), first);
  EXPECT_EQ(AudioClips::Find("carRace")->samples(), first->samples());
}

}  // namespace
