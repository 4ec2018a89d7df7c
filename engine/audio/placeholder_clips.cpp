#include "engine/audio/placeholder_clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr int kRate = 22050;
constexpr float kRamp = 0.005f;  // seconds of fade at each end of a one-shot, against clicks

struct Recipe {
  std::string_view name;
  float seconds;
  float startHz;  // a sweep from start to end; a jingle plays `notes` instead
  float endHz;
  float noise;  // share of low-passed noise in the mix
  float decay;  // per second; 0 holds the level
  bool loop;    // whole cycles and no fades, so that the clip repeats without a seam
  bool rich;    // add the second and third harmonics (engines)
  std::array<float, 4> notes{};
};

constexpr Recipe kRecipes[] = {
    {"buttonClickSound", 0.06f, 1400.f, 900.f, 0.f, 40.f, false, false},
    {"carRace", 1.f, 110.f, 110.f, 0.15f, 0.f, true, true},
    {"Idlecar", 1.f, 55.f, 55.f, 0.1f, 0.f, true, true},
    {"carFly", 1.f, 220.f, 220.f, 0.8f, 0.f, true, false},
    {"carSkid", 1.f, 900.f, 900.f, 0.9f, 0.f, true, false},
    {"carLand", 0.35f, 160.f, 50.f, 0.35f, 9.f, false, false},
    {"hitGround", 0.4f, 120.f, 40.f, 0.5f, 8.f, false, false},
    {"Pool", 0.7f, 400.f, 150.f, 0.85f, 5.f, false, false},
    {"hitObstacle", 0.25f, 200.f, 80.f, 0.5f, 14.f, false, false},
    {"carObstacleHit", 0.25f, 180.f, 70.f, 0.55f, 14.f, false, false},
    {"carHit", 0.2f, 240.f, 90.f, 0.45f, 16.f, false, false},
    {"propHit", 0.15f, 500.f, 250.f, 0.3f, 20.f, false, false},
    {"nitro", 0.8f, 200.f, 900.f, 0.4f, 1.5f, false, false},
    {"carJump", 0.25f, 300.f, 700.f, 0.1f, 4.f, false, false},
    {"carOffPath", 0.4f, 250.f, 600.f, 0.6f, 3.f, false, false},
    {"cashDeduction", 0.25f, 0.f, 0.f, 0.f, 6.f, false, false, {988.f, 659.f}},
    {"upGrade", 0.4f, 0.f, 0.f, 0.f, 5.f, false, false, {523.f, 659.f, 784.f}},
    {"reward", 0.5f, 0.f, 0.f, 0.f, 4.f, false, false, {659.f, 784.f, 1047.f}},
    {"smallWin", 0.3f, 0.f, 0.f, 0.f, 5.f, false, false, {784.f, 1047.f}},
    {"victory", 1.2f, 0.f, 0.f, 0.f, 2.f, false, false, {523.f, 659.f, 784.f, 1047.f}},
};

// The tone's frequency at `t` seconds: along the sweep, or the jingle's note at that time.
float FrequencyAt(const Recipe& recipe, float t, float& noteStart) {
  int notes = 0;
  while (notes < 4 && recipe.notes[static_cast<size_t>(notes)] > 0.f) ++notes;
  if (notes == 0) {
    noteStart = 0.f;
    return Mathf::Lerp(recipe.startHz, recipe.endHz, t / recipe.seconds);
  }
  const float share = recipe.seconds / static_cast<float>(notes);
  const int note = std::min(static_cast<int>(t / share), notes - 1);
  noteStart = share * static_cast<float>(note);
  return recipe.notes[static_cast<size_t>(note)];
}

int SampleCount(const Recipe& recipe) { return static_cast<int>(recipe.seconds * kRate); }

std::vector<int16_t> Synthesise(const Recipe& recipe, uint32_t seed) {
  RandomStream random(seed);
  const int count = SampleCount(recipe);
  // A loop synthesises a little past its end and fades that into its start, so that the sample after
  // the last is the one the synthesis would have made next.
  const int overlap = recipe.loop ? kRate / 50 : 0;
  std::vector<float> wave(static_cast<size_t>(count + overlap));
  double phase = 0.0;
  float lowPassed = 0.f;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float noteStart = 0.f;
    const float hz = FrequencyAt(recipe, std::min(t, recipe.seconds), noteStart);
    phase += 2.0 * Mathf::PI * hz / kRate;
    float tone = static_cast<float>(std::sin(phase));
    if (recipe.rich) {
      tone = (tone + 0.5f * static_cast<float>(std::sin(2.0 * phase)) +
              0.25f * static_cast<float>(std::sin(3.0 * phase))) /
             1.75f;
    }
    lowPassed += (random.Range(-1.f, 1.f) - lowPassed) * 0.25f;
    float level = recipe.decay > 0.f ? std::exp(-recipe.decay * (t - noteStart)) : 1.f;
    if (!recipe.loop) level *= Mathf::Clamp01(std::min(t, recipe.seconds - t) / kRamp);
    wave[i] = (tone * (1.f - recipe.noise) + lowPassed * 2.f * recipe.noise) * level * 0.6f;
  }
  for (int i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    wave[static_cast<size_t>(i)] = wave[static_cast<size_t>(count + i)] * (1.f - w) + wave[static_cast<size_t>(i)] * w;
  }
  std::vector<int16_t> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    samples[static_cast<size_t>(i)] =
        static_cast<int16_t>(std::lround(Mathf::Clamp(wave[static_cast<size_t>(i)], -1.f, 1.f) * 32767.f));
  }
  return samples;
}

// Background music: four chords of two seconds, each played as a rising arpeggio over its root an
// octave down. Every note rings on past the next and wraps round the end, so the loop has no seam.
constexpr float kBar = 2.f;
constexpr int kBars = 4;
constexpr int kMusicSamples = static_cast<int>(kBar * kBars * kRate);

std::vector<int16_t> SynthesiseMusic() {
  constexpr float kStep = 0.25f;
  constexpr float kRing = 0.9f;
  constexpr float kDecay = 4.f;
  constexpr float kPeak = 0.5f;
  // C major, A minor, F major, G major.
  constexpr std::array<std::array<float, 3>, kBars> kChords{{
      {261.63f, 329.63f, 392.f},
      {220.f, 261.63f, 329.63f},
      {174.61f, 220.f, 261.63f},
      {196.f, 246.94f, 293.66f},
  }};
  const int count = kMusicSamples;
  std::vector<float> wave(static_cast<size_t>(count), 0.f);
  const auto note = [&](float start, float hz, float level) {
    const int first = static_cast<int>(start * kRate);
    for (int k = 0; k < static_cast<int>(kRing * kRate); ++k) {
      const float t = static_cast<float>(k) / kRate;
      const float envelope =
          level * std::exp(-kDecay * t) * Mathf::Clamp01(t / kRamp) * Mathf::Clamp01((kRing - t) / kRamp);
      wave[static_cast<size_t>((first + k) % count)] += envelope * std::sin(2.f * Mathf::PI * hz * t);
    }
  };
  for (size_t bar = 0; bar < kChords.size(); ++bar) {
    const float barStart = kBar * static_cast<float>(bar);
    const auto& chord = kChords[bar];
    note(barStart, chord[0] / 2.f, 0.8f);
    note(barStart + kBar / 2.f, chord[0] / 2.f, 0.6f);
    for (int step = 0; step < static_cast<int>(kBar / kStep); ++step) {
      note(barStart + kStep * static_cast<float>(step), chord[static_cast<size_t>(step) % chord.size()] * 2.f, 0.35f);
    }
  }
  float loudest = 1e-6f;
  for (float sample : wave) loudest = std::max(loudest, std::abs(sample));
  const float gain = kPeak / loudest;
  std::vector<int16_t> samples(wave.size());
  for (size_t i = 0; i < wave.size(); ++i) samples[i] = static_cast<int16_t>(std::lround(wave[i] * gain * 32767.f));
  return samples;
}

}  // namespace

void SynthesisePlaceholderClips() {
  uint32_t seed = 1;
  for (const Recipe& recipe : kRecipes) {
    AudioClips::Register(std::make_shared<AudioClip>(std::string(recipe.name), SampleCount(recipe), kRate, 1,
                                                     [&recipe, seed] { return Synthesise(recipe, seed); }));
    ++seed;
  }
  AudioClips::Register(std::make_shared<AudioClip>("bgMusic", kMusicSamples, kRate, 1, SynthesiseMusic));
}

}  // namespace engine
