// A small, deterministic synthesiser for the sounds we make in code at start-up.
//
// Everything works on mono float signals in -1..1 at AudioClip::kSampleRate. Sounds are built
// by making a frequency curve, running an oscillator over it, shaping it with an envelope and
// filters, and mixing the pieces; ToClip() turns the result into 16-bit PCM.
// Same arguments, same samples, on every run: noise comes from a seeded generator and no
// clock or global state is read, so sound tests can compare exact figures.
//
//   Frequency curves ... Constant, Ramp, AddVibrato
//   Oscillators ........ Oscillate, Tone, Sweep, Pluck, Noise
//   Envelopes .......... Adsr / ApplyAdsr, ApplyDecay, FadeEdges
//   Filters ............ LowPass, HighPass (one pole each; apply again for a steeper slope)
//   Mixing ............. Mix, MixWrapped, Concat, Scale, Peak, Normalize, ToClip
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace wh::synth {

using Signal = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Curve { Linear, Exponential };

// Whole frames in `seconds` (negative durations give 0).
std::size_t Frames(double seconds);

// White noise from a seeded xorshift generator; a seed of 0 is replaced by a fixed non-zero one.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  float Next();                       // -1..1
  float Uniform(float lo, float hi);  // lo..hi
 private:
  std::uint32_t state_;
};

// Frequency curves, one value (in Hz) per frame.
Signal Constant(float value, double seconds);
Signal Ramp(float from, float to, double seconds, Curve curve = Curve::Linear);
// Periodic pitch wobble of `depthCents` (100 = one semitone) at `rateHz`.
void AddVibrato(Signal& hz, double rateHz, double depthCents);

// Runs an oscillator over a frequency curve. Square and saw are band-limited (polyBLEP) so that
// high notes do not alias; the sine starts at phase 0 so a tone starts without a click.
Signal Oscillate(Wave wave, const Signal& hz, std::uint32_t seed = 1);
Signal Tone(Wave wave, double hz, double seconds, std::uint32_t seed = 1);
Signal Sweep(Wave wave, double hzFrom, double hzTo, double seconds, Curve curve = Curve::Exponential,
             std::uint32_t seed = 1);
// Plucked string (Karplus–Strong, tuned with a fractional delay). `damping` near 1 rings long,
// lower values give a dull, woody knock; `brightness` 0..1 colours the initial burst.
Signal Pluck(double hz, double seconds, float damping, float brightness = 0.5f, std::uint32_t seed = 1);

// Attack, decay and release in seconds, sustain as a level 0..1. The note is held until the
// release, which ends at the last frame of the signal.
struct Adsr {
  double attack = 0.005;
  double decay = 0.05;
  float sustain = 0.7f;
  double release = 0.05;
};
void ApplyAdsr(Signal& s, const Adsr& env);
// Percussive shape: linear rise over `attack`, then halves in loudness every `halfLife` seconds.
void ApplyDecay(Signal& s, double attack, double halfLife);
// Short linear fades at both ends, so a cut-off sound does not click.
void FadeEdges(Signal& s, double fadeIn, double fadeOut);

// One-pole filters (6 dB per octave). The per-frame versions take a cutoff curve in Hz.
void LowPass(Signal& s, double cutoffHz);
void LowPass(Signal& s, const Signal& cutoffHz);
void HighPass(Signal& s, double cutoffHz);

// Adds `src * gain` into `dst` from frame `at` on, growing `dst` as needed.
void Mix(Signal& dst, const Signal& src, std::size_t at, float gain = 1.0f);
// Same, but what runs past the end of `dst` wraps to its start: for loops that must join
// seamlessly (a note's tail at the end of the loop keeps sounding at its beginning).
void MixWrapped(Signal& dst, const Signal& src, std::size_t at, float gain = 1.0f);
Signal Concat(const std::vector<Signal>& parts);
void Scale(Signal& s, float gain);
float Peak(const Signal& s);
// Scales so the loudest sample is `peak`; a silent signal stays silent.
void Normalize(Signal& s, float peak);

// Converts to 16-bit PCM, clamping anything beyond -1..1.
AudioClip ToClip(std::string name, const Signal& mono);
// Stereo; the shorter side is padded with silence.
AudioClip ToClip(std::string name, const Signal& left, const Signal& right);

}  // namespace wh::synth
