/*
 * Turns frequency curves into sample buffers, shapes those buffers in place and finally rounds
 * them to 16-bit PCM. A curve from Constant or Ramp, perhaps bent by AddVibrato, sets both the
 * pitch and the length of what Oscillate returns; Tone and Sweep bundle these steps, while Pluck
 * makes its own samples from a decaying noise loop. Envelopes, filters and mixing then work on the
 * same float vectors, where values may pass 1 because ToClip clamps at the end. Phase and filter
 * memory are local to a call, so processing a sound in separate pieces restarts them at the joins.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace wh::synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr int kSineTableSize = 4096;

// A table sine is several times faster than std::sin and far below 16-bit resolution in error;
// the start-up budget for all sounds and the music is tight.
const std::array<float, kSineTableSize + 1>& SineTable() {
  // Built once, on the first call. The extra entry at index 4096 closes the period, so
  // interpolation can read t[i + 1] from the last cell without wrapping.
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    return t;
  }();
  return table;
}

float SineAt(double phase) {
  const auto& t = SineTable();
  double x = phase * kSineTableSize;
  // Phase must lie in 0..1. At exactly 1 this picks cell 4095 with f = 1, which lands on the
  // closing entry and not past the array.
  int i = std::min(static_cast<int>(x), kSineTableSize - 1);
  float f = static_cast<float>(x - i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Band-limited step correction for the discontinuities of square and saw.
double PolyBlep(double t, double dt) {
  // t is the phase since the jump and dt the phase step per frame. Samples within one step of the
  // jump are changed: the correction climbs from 0 towards 1 just before it and from -1 back to 0
  // just after. A square at phase 0 thus becomes 1 - 1 = 0 instead of a hard edge. The divisions
  // below need dt above zero.
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Gives the share of the distance to its input that a one-pole filter covers in one frame. The
// clamp keeps it above 0 and at most about 0.954, so the filters neither freeze nor overshoot.
double OnePoleCoefficient(double cutoffHz) {
  double fc = std::clamp(cutoffHz, 1.0, kRate * 0.49);
  return 1.0 - std::exp(-2.0 * std::numbers::pi * fc / kRate);
}

}  // namespace

std::size_t Frames(double seconds) {
  // The negated test sends NaN to 0 as well, before it can reach llround.
  if (!(seconds > 0.0)) return 0;
  return static_cast<std::size_t>(std::llround(seconds * kRate));
}

// Shifts and xors can never leave a state of zero, so Next would return -1 for ever.
Noise::Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ * (2.0 / 4294967296.0) - 1.0);
}

float Noise::Uniform(float lo, float hi) {
  return lo + (hi - lo) * (Next() * 0.5f + 0.5f);
}

Signal Constant(float value, double seconds) {
  return Signal(Frames(seconds), value);
}

Signal Ramp(float from, float to, double seconds, Curve curve) {
  Signal out(Frames(seconds));
  const std::size_t n = out.size();
  // Equal ratios need both ends above zero; otherwise the ramp falls back to linear. From 110 to
  // 440 the exponential midpoint is 220, the linear one 275.
  const bool exponential = curve == Curve::Exponential && from > 0.0f && to > 0.0f;
  const double ratio = exponential ? std::log(static_cast<double>(to) / from) : 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last frame on `to`; a single frame gets `from`.
    double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    out[i] = exponential ? static_cast<float>(from * std::exp(ratio * t))
                         : static_cast<float>(from + (to - from) * t);
  }
  return out;
}

void AddVibrato(Signal& hz, double rateHz, double depthCents) {
  double phase = 0.0;
  const double step = rateHz / kRate;
  for (float& f : hz) {
    // Cents become a frequency ratio: a depth of 100 lifts 440 Hz to about 466 at the top of the
    // wobble.
    f = static_cast<float>(f * std::exp2(depthCents / 1200.0 * SineAt(phase)));
    phase += step;
    phase -= std::floor(phase);
  }
}

namespace {
// One loop per waveform keeps the per-sample work free of branches on the wave; this runs over
// millions of samples at start-up.
template <typename Shape>
void Run(Signal& out, const Signal& hz, Shape shape) {
  double phase = 0.0;
  for (std::size_t i = 0; i < hz.size(); ++i) {
    // The phase step is capped at half a period per frame, the highest pitch the sample rate can
    // carry. It also means one subtraction is enough to bring the phase back below 1.
    const double dt = std::clamp(static_cast<double>(hz[i]) * (1.0 / kRate), 0.0, 0.5);
    out[i] = static_cast<float>(shape(phase, dt));
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
}
}  // namespace

Signal Oscillate(Wave wave, const Signal& hz, std::uint32_t seed) {
  Signal out(hz.size());
  switch (wave) {
    case Wave::Sine:
      Run(out, hz, [](double p, double) { return SineAt(p); });
      break;
    case Wave::Square:
      Run(out, hz, [](double p, double dt) {
        // The falling edge sits half a period after the rising one, so its correction uses the
        // phase shifted by 0.5 and the opposite sign.
        const double other = p < 0.5 ? p + 0.5 : p - 0.5;
        return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(other, dt);
      });
      break;
    case Wave::Triangle:
      Run(out, hz, [](double p, double) {
        // Starts at 0 and rises like the sine: 1 at phase 0.25, 0 at 0.5 and -1 at 0.75.
        return p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
      });
      break;
    case Wave::Saw:
      Run(out, hz, [](double p, double dt) { return 2.0 * p - 1.0 - PolyBlep(p, dt); });
      break;
    case Wave::Noise: {
      // The curve gives only the length here; its frequencies are ignored.
      Noise noise(seed);
      for (float& x : out) x = noise.Next();
      break;
    }
  }
  return out;
}

Signal Tone(Wave wave, double hz, double seconds, std::uint32_t seed) {
  return Oscillate(wave, Constant(static_cast<float>(hz), seconds), seed);
}

Signal Sweep(Wave wave, double hzFrom, double hzTo, double seconds, Curve curve, std::uint32_t seed) {
  return Oscillate(wave, Ramp(static_cast<float>(hzFrom), static_cast<float>(hzTo), seconds, curve), seed);
}

Signal Pluck(double hz, double seconds, float damping, float brightness, std::uint32_t seed) {
  Signal out(Frames(seconds));
  if (out.empty() || !(hz > 0.0)) return Signal(out.size(), 0.0f);
  // The loop delays by the buffer length, half a frame in the averaging filter and a fraction
  // in the all-pass; splitting the period this way keeps high notes in tune.
  const double period = kRate / std::min(hz, kRate / 4.0);
  // Holding back 0.1 keeps the all-pass delay at 0.1 or more, and so its coefficient clear of 1. A
  // period of 100.3 frames gives length 99, fraction 0.8 and c of about 0.11.
  const int length = std::max(2, static_cast<int>(std::floor(period - 0.5 - 0.1)));
  const double fraction = period - 0.5 - length;
  const double c = (1.0 - fraction) / (1.0 + fraction);

  Signal line(length);
  Noise noise(seed);
  const float smooth = 0.05f + 0.95f * std::clamp(brightness, 0.0f, 1.0f);
  float state = 0.0f;
  double mean = 0.0;
  for (float& x : line) {
    // Low brightness makes the burst follow the noise slowly, which removes its high partials
    // before the string starts.
    state += smooth * (noise.Next() - state);
    x = state;
    mean += x;
  }
  mean /= length;
  for (float& x : line) x -= static_cast<float>(mean);  // no DC thump at the start

  // Half of the damping, because it multiplies a sum of two samples; at 1 the filter is a plain
  // average.
  const double loss = std::clamp(static_cast<double>(damping), 0.0, 1.0) * 0.5;
  double previous = 0.0, apIn = 0.0, apOut = 0.0;
  int at = 0;
  for (float& y : out) {
    const double x = line[at];
    y = static_cast<float>(x);
    const double averaged = loss * (x + previous);
    previous = x;
    const double allpass = c * averaged + apIn - c * apOut;
    apIn = averaged;
    apOut = allpass;
    // The filtered sample replaces the one just played and is heard again one trip round the line
    // later, a little duller and quieter.
    line[at] = static_cast<float>(allpass);
    at = at + 1 == length ? 0 : at + 1;
  }
  return out;
}

void ApplyAdsr(Signal& s, const Adsr& env) {
  const std::size_t n = s.size();
  std::size_t attack = Frames(env.attack), decay = Frames(env.decay), release = Frames(env.release);
  double sustain = std::clamp(static_cast<double>(env.sustain), 0.0, 1.0);
  if (attack + release > n && attack + release > 0) {
    // A note shorter than its attack and release still rises fully and falls to silence:
    // both are shortened in proportion, and there is no time left to decay.
    const double fit = static_cast<double>(n) / static_cast<double>(attack + release);
    attack = static_cast<std::size_t>(attack * fit);
    // Taking the remainder loses no frame to truncation. With 100 frames, attack 50 and release
    // 150, fit is 0.5 and the result is 25 and 75.
    release = n - attack;
    decay = 0;
    sustain = 1.0;
  }
  auto held = [&](std::size_t i) {
    if (i < attack) return static_cast<double>(i) / attack;
    if (i < attack + decay) return 1.0 - (1.0 - sustain) * static_cast<double>(i - attack) / decay;
    return sustain;
  };
  const std::size_t releaseStart = n - release;
  // The release starts from the level reached here, which may still be in the decay, so there is
  // no jump when the two overlap.
  const double releaseFrom = held(releaseStart);
  for (std::size_t i = 0; i < releaseStart; ++i) s[i] = static_cast<float>(s[i] * held(i));
  for (std::size_t i = releaseStart; i < n; ++i)
    s[i] = static_cast<float>(s[i] * releaseFrom * static_cast<double>(n - 1 - i) /
                              static_cast<double>(release));
}

void ApplyDecay(Signal& s, double attack, double halfLife) {
  const std::size_t rise = std::min(s.size(), Frames(attack));
  for (std::size_t i = 0; i < rise; ++i) s[i] *= static_cast<float>(static_cast<double>(i) / rise);
  if (!(halfLife > 0.0)) {
    std::fill(s.begin() + rise, s.end(), 0.0f);
    return;
  }
  // Multiplying by this once per frame halves the gain after halfLife * kRate frames, without an
  // exponential per sample.
  const double factor = std::exp2(-1.0 / (halfLife * kRate));
  double g = 1.0;
  for (std::size_t i = rise; i < s.size(); ++i) {
    s[i] = static_cast<float>(s[i] * g);
    g *= factor;
  }
}

void FadeEdges(Signal& s, double fadeIn, double fadeOut) {
  const std::size_t n = s.size();
  const std::size_t in = std::min(n, Frames(fadeIn)), out = std::min(n, Frames(fadeOut));
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

void LowPass(Signal& s, double cutoffHz) {
  const double a = OnePoleCoefficient(cutoffHz);
  double y = 0.0;
  for (float& x : s) {
    y += a * (x - y);
    x = static_cast<float>(y);
  }
}

void LowPass(Signal& s, const Signal& cutoffHz) {
  if (cutoffHz.empty()) return;
  double y = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Past the end of a short curve the last cutoff stays in force.
    const double a = OnePoleCoefficient(i < cutoffHz.size() ? cutoffHz[i] : cutoffHz.back());
    y += a * (s[i] - y);
    s[i] = static_cast<float>(y);
  }
}

void HighPass(Signal& s, double cutoffHz) {
  const double a = OnePoleCoefficient(cutoffHz);
  double low = 0.0;
  for (float& x : s) {
    low += a * (x - low);
    // What the low-pass follows is taken away, leaving the fast changes.
    x = static_cast<float>(x - low);
  }
}

void Mix(Signal& dst, const Signal& src, std::size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void MixWrapped(Signal& dst, const Signal& src, std::size_t at, float gain) {
  const std::size_t n = dst.size();
  if (n == 0) return;
  // With 100 frames and a start of 95, ten source frames go to 95..99 and then 0..4. A source
  // longer than the loop goes round again and adds to itself.
  std::size_t j = at % n;
  for (float x : src) {
    dst[j] += x * gain;
    j = j + 1 == n ? 0 : j + 1;
  }
}

Signal Concat(const std::vector<Signal>& parts) {
  Signal out;
  std::size_t total = 0;
  for (const auto& p : parts) total += p.size();
  out.reserve(total);
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void Scale(Signal& s, float gain) {
  for (float& x : s) x *= gain;
}

float Peak(const Signal& s) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

void Normalize(Signal& s, float peak) {
  const float current = Peak(s);
  if (current > 0.0f) Scale(s, peak / current);
}

namespace {
std::int16_t ToPcm(float x) {
  const float v = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
  // The cast truncates towards zero, so half a step is added away from zero to round to nearest.
  return static_cast<std::int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
}
}  // namespace

AudioClip ToClip(std::string name, const Signal& mono) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = 1;
  clip.samples.resize(mono.size());
  std::transform(mono.begin(), mono.end(), clip.samples.begin(), ToPcm);
  return clip;
}

AudioClip ToClip(std::string name, const Signal& left, const Signal& right) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = 2;
  const std::size_t n = std::max(left.size(), right.size());
  clip.samples.resize(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // Frames are interleaved, left before right.
    clip.samples[2 * i] = ToPcm(i < left.size() ? left[i] : 0.0f);
    clip.samples[2 * i + 1] = ToPcm(i < right.size() ? right[i] : 0.0f);
  }
  return clip;
}

}  // namespace wh::synth
