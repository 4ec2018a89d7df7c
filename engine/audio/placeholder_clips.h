#pragma once
// Synthesised stand-ins for the game's sound effects until recorded ones exist: short tones, sweeps,
// jingles and noise bursts, seamless loops for the engine, flight and skid sounds, and a looping tune for
// the background music ("bgMusic"). Named after the
// clip fields the game assigns them to (the sound manager's effects and the cars' own sounds).
namespace engine {

// Registers one clip per name in the running engine's AudioClips, replacing clips of the same names. Each
// clip's samples are synthesised the first time they are read (a device playing it), not before.
void SynthesisePlaceholderClips();

}  // namespace engine
