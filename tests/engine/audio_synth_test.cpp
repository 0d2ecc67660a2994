/*
 * Renders short signals with the synth and judges them by measurement: pitch, loudness, peak and
 * single samples, checked against values worked out from theory. Three helpers do the measuring.
 * Zero crossings give the pitch of steady tones and sweeps, autocorrelation gives that of plucked
 * strings, and RMS gives loudness over a window. Envelopes are applied to a constant signal of 1,
 * so the samples that come back are the envelope itself. The last steps of the chain, mixing,
 * normalizing and conversion to 16-bit clips, are checked on tiny signals with exact results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

using namespace wh::synth;

namespace {

constexpr double kRate = wh::AudioClip::kSampleRate;

// Frequency from upward zero crossings, skipping the first and last few frames.
double CrossingFrequency(const Signal& s, std::size_t from, std::size_t to) {
  int rising = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    // A sample of exactly zero belongs to the positive side, so a wave that touches zero on its
    // way up is counted once. Crossings at frames 100, 200 and 300 give two periods in 200 frames,
    // which is 2 * 44100 / 200 = 441 Hz.
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      if (rising == 0) first = i;
      last = i;
      ++rising;
    }
  }
  // N crossings enclose N - 1 periods. With fewer than two there is no period to measure, and 0.0
  // is returned instead of dividing by zero.
  return rising > 1 ? (rising - 1) * kRate / static_cast<double>(last - first) : 0.0;
}

// Pitch by autocorrelation, refined with a parabola through the peak, so a detuned pluck shows.
double AutocorrelationFrequency(const Signal& s, std::size_t from, std::size_t length, double lowHz,
                                double highHz) {
  // A high frequency means a short lag, so the bounds swap. For 110 Hz searched from 73.3 to 165
  // Hz the lags run from 267 to 602. One more lag is computed on each side for the parabola, so
  // the signal must reach at least from + length + maxLag + 1 frames.
  const int minLag = static_cast<int>(kRate / highHz), maxLag = static_cast<int>(kRate / lowHz) + 1;
  std::vector<double> r(maxLag + 2, 0.0);
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag)
    for (std::size_t i = from; i < from + length; ++i) r[lag] += static_cast<double>(s[i]) * s[i + lag];
  int best = minLag;
  for (int lag = minLag; lag <= maxLag; ++lag)
    if (r[lag] > r[best]) best = lag;
  const double a = r[best - 1], b = r[best], c = r[best + 1];
  // Offset of the parabola's top from the best lag, in fractions of a frame. With a = 0.8, b =
  // 1.0, c = 0.9 it is -0.1 / -0.6 = 0.17, a shift towards the larger neighbour.
  const double shift = (a - c) / (2.0 * (a - 2.0 * b + c));
  return kRate / (best + shift);
}

// Covers the frames from `from` up to but not including `to`. The range must not be empty, since
// its length is the divisor.
double Rms(const Signal& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

}  // namespace

TEST(Synth, OscillatorsPlayTheirPitchInRange) {
  struct Case {
    Wave wave;
    double hz;
  };
  for (const Case& c : {Case{Wave::Sine, 440}, Case{Wave::Square, 440}, Case{Wave::Triangle, 261.63},
                        Case{Wave::Saw, 1318.5}, Case{Wave::Sine, 3520}}) {
    SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(c.wave) << " at " << c.hz);
    Signal s = Tone(c.wave, c.hz, 1.0);
    ASSERT_EQ(s.size(), 44100u);
    EXPECT_NEAR(CrossingFrequency(s, 0, s.size()), c.hz, c.hz * 0.002);
    // Band-limited square and saw may overshoot a little at the edges, never far.
    EXPECT_LE(Peak(s), 1.1f);
    EXPECT_GE(Peak(s), 0.9f);
    EXPECT_LT(std::abs(s[0]), 0.05f) << "a tone starts without a click";
  }
}

TEST(Synth, SweepMovesBetweenItsEnds) {
  for (Curve curve : {Curve::Linear, Curve::Exponential}) {
    Signal s = Sweep(Wave::Sine, 200, 1600, 1.0, curve);
    // A crossing count over a window gives its average pitch, not the pitch at its edge. In the
    // first tenth the linear sweep averages 200 + 1400 * 0.05 = 270 Hz, hence the factor 1.35, and
    // the exponential one about 200 * 8^0.05 = 222 Hz, hence 1.1.
    const std::size_t tenth = Frames(0.1);
    EXPECT_NEAR(CrossingFrequency(s, 0, tenth), 200 * (curve == Curve::Linear ? 1.35 : 1.1), 40);
    EXPECT_NEAR(CrossingFrequency(s, s.size() - tenth, s.size()),
                1600 * (curve == Curve::Linear ? 0.96 : 0.9), 80);
  }
  // Exponential spends half the time below the geometric middle (565 Hz), linear does not.
  Signal expo = Sweep(Wave::Sine, 200, 1600, 1.0, Curve::Exponential);
  Signal lin = Sweep(Wave::Sine, 200, 1600, 1.0, Curve::Linear);
  // The window lies evenly around the middle, so its average is close to the pitch there: sqrt(200
  // * 1600) = 565.7 Hz for the exponential sweep, (200 + 1600) / 2 = 900 Hz for the linear one.
  const std::size_t mid = expo.size() / 2, w = Frames(0.05);
  EXPECT_NEAR(CrossingFrequency(expo, mid - w, mid + w), 565.7, 30);
  EXPECT_NEAR(CrossingFrequency(lin, mid - w, mid + w), 900, 30);
}

TEST(Synth, NoiseIsRepeatableAndCentred) {
  Signal a = Tone(Wave::Noise, 0, 0.5, 7), b = Tone(Wave::Noise, 0, 0.5, 7), c = Tone(Wave::Noise, 0, 0.5, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  double mean = 0.0;
  for (float x : a) {
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1.0f);
    mean += x;
  }
  EXPECT_NEAR(mean / a.size(), 0.0, 0.02);
  EXPECT_NEAR(Rms(a, 0, a.size()), 1.0 / std::sqrt(3.0), 0.02);  // uniform on -1..1
  // Seed 0 would stick a xorshift at zero for ever.
  EXPECT_GT(Rms(Tone(Wave::Noise, 0, 0.1, 0), 0, Frames(0.1)), 0.3);
}

TEST(Synth, PluckIsInTuneAndDies) {
  for (double hz : {110.0, 261.63, 659.26, 1318.5, 2093.0}) {
    SCOPED_TRACE(hz);
    Signal s = Pluck(hz, 1.0, 0.996f, 0.5f, 3);
    // Within 3 cents: a whole-frame delay line would be 10–40 cents out at the top notes.
    const double measured = AutocorrelationFrequency(s, Frames(0.05), Frames(0.2), hz / 1.5, hz * 1.5);
    // Cents are 1200 per octave, so the tolerance is relative: 3 cents are about 0.19 Hz at 110 Hz
    // and 3.6 Hz at 2093 Hz.
    EXPECT_NEAR(1200.0 * std::log2(measured / hz), 0.0, 3.0);
    // The loop loses at least `damping` per period; the averaging filter takes more on top.
    const double least = 1.0 / std::pow(0.996, hz * 0.9);
    // The two windows start 0.9 s apart, which is hz * 0.9 periods. At 110 Hz that is 99 periods,
    // and 0.996^99 = 0.67, so the start must be at least 1.49 times as loud as the end.
    EXPECT_GT(Rms(s, 0, Frames(0.1)), least * Rms(s, s.size() - Frames(0.1), s.size()));
  }
  // Lower damping is the woody knock: gone long before a ringing string.
  Signal knock = Pluck(300, 0.5, 0.8f), ring = Pluck(300, 0.5, 0.999f);
  const std::size_t late = Frames(0.2);
  // By 0.2 s a 300 Hz string has gone round 60 times: 0.8^60 is about 0.0000015, while 0.999^60 is
  // still 0.94.
  EXPECT_LT(Rms(knock, late, late + Frames(0.1)), 0.01 * Rms(ring, late, late + Frames(0.1)));
}

TEST(Synth, AdsrShapesAHeldNote) {
  Signal s = Constant(1.0f, 1.0);
  // Attack ends at 0.1 s, decay reaches the 0.5 level at 0.2 s, and the release fills the last 0.2
  // s of the note. The point at 0.9 s is therefore halfway down from 0.5, at 0.25.
  ApplyAdsr(s, {0.1, 0.1, 0.5f, 0.2});
  struct Point {
    double at;
    float level;
  };
  for (const Point& p : {Point{0.0, 0.0f}, Point{0.05, 0.5f}, Point{0.1, 1.0f}, Point{0.15, 0.75f},
                         Point{0.5, 0.5f}, Point{0.8, 0.5f}, Point{0.9, 0.25f}}) {
    EXPECT_NEAR(s[Frames(p.at)], p.level, 0.002) << "at " << p.at << " s";
  }
  EXPECT_FLOAT_EQ(s.back(), 0.0f);
}

TEST(Synth, AdsrOnANoteShorterThanItsEnvelopeStillRisesAndFalls) {
  Signal s = Constant(1.0f, 0.1);
  // Attack and release need 0.4 s but the note has 0.1 s, so both shrink to a quarter and the
  // attack ends at 0.025 s. Sharing the time with the decay as well would put the peak at 0.2 of
  // the note.
  ApplyAdsr(s, {0.1, 0.1, 0.3f, 0.3});
  EXPECT_NEAR(Peak(s), 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(s.front(), 0.0f);
  EXPECT_FLOAT_EQ(s.back(), 0.0f);
  // The peak sits where the shortened attack ends: a quarter of the way in.
  std::size_t top = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] > s[top]) top = i;
  EXPECT_NEAR(static_cast<double>(top) / s.size(), 0.25, 0.01);
}

TEST(Synth, DecayHalvesEveryHalfLife) {
  Signal s = Constant(1.0f, 1.0);
  // A rise of 0.01 s comes first, so half-lives count from there: 0.11 s is one, 0.21 s is two and
  // 0.61 s is six, giving 1/64.
  ApplyDecay(s, 0.01, 0.1);
  EXPECT_NEAR(s[Frames(0.005)], 0.5f, 0.01f);
  EXPECT_NEAR(s[Frames(0.11)], 0.5f, 0.01f);
  EXPECT_NEAR(s[Frames(0.21)], 0.25f, 0.01f);
  EXPECT_NEAR(s[Frames(0.61)], 1.0f / 64, 0.002f);
}

TEST(Synth, FiltersPassAndStopTheRightBands) {
  struct Case {
    bool low;
    double toneHz, cutoffHz;
    double minGain, maxGain;
  };
  // A one-pole filter: -3 dB at the cutoff, about -18 dB three octaves past it.
  for (const Case& c : {Case{true, 100, 1000, 0.97, 1.0}, Case{true, 1000, 1000, 0.65, 0.76},
                        Case{true, 8000, 1000, 0.08, 0.16}, Case{false, 8000, 1000, 0.9, 0.95},
                        Case{false, 125, 1000, 0.08, 0.16}}) {
    SCOPED_TRACE(testing::Message() << (c.low ? "low" : "high") << " pass, tone " << c.toneHz);
    Signal s = Tone(Wave::Sine, c.toneHz, 0.5);
    // The first 0.1 s is left out so that the filter's settling does not count. Both measurements
    // use the same window, so the tone's own level cancels out of the gain.
    const double before = Rms(s, Frames(0.1), s.size());
    if (c.low)
      LowPass(s, c.cutoffHz);
    else
      HighPass(s, c.cutoffHz);
    const double gain = Rms(s, Frames(0.1), s.size()) / before;
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
  }
  // A cutoff curve switches the filter as it goes: bright first half, dull second half.
  Signal s = Tone(Wave::Sine, 4000, 0.4);
  // The curve holds one cutoff per frame and is as long as the tone. Each measurement starts 0.05
  // s after its half begins, past the changeover.
  LowPass(s, Concat({Constant(20000, 0.2), Constant(200, 0.2)}));
  EXPECT_GT(Rms(s, Frames(0.05), Frames(0.2)), 0.6);
  EXPECT_LT(Rms(s, Frames(0.25), Frames(0.4)), 0.05);
}

TEST(Synth, MixingPlacesAndWraps) {
  Signal dst = {1, 1};
  Mix(dst, {1, 2, 3}, 1, 2.0f);
  EXPECT_EQ(dst, (Signal{1, 3, 4, 6}));

  Signal loop(4, 0.0f);
  MixWrapped(loop, {1, 2, 3}, 3);
  EXPECT_EQ(loop, (Signal{2, 3, 0, 1})) << "the tail past the end sounds at the start";
  // The offset may lie beyond the loop: 9 modulo 4 is 1, so 10 is added to the 3 already there.
  MixWrapped(loop, {10}, 9);
  EXPECT_EQ(loop, (Signal{2, 13, 0, 1}));

  EXPECT_EQ(Concat({{1}, {}, {2, 3}}), (Signal{1, 2, 3}));
}

TEST(Synth, NormalizeSetsThePeak) {
  Signal s = {0.1f, -0.4f, 0.2f};
  Normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(Peak(s), 0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Signal silent(10, 0.0f);
  // Silence has a peak of 0, so there is no factor that could reach 0.8. It must stay zero, not
  // turn into NaN.
  Normalize(silent, 0.8f);
  EXPECT_EQ(silent, Signal(10, 0.0f));
}

TEST(Synth, ToClipRoundsAndClamps) {
  wh::AudioClip mono = ToClip("m", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.00002f});
  EXPECT_EQ(mono.name, "m");
  EXPECT_EQ(mono.channels, 1);
  // Full scale is 32767 both ways, so -1.0 becomes -32767. Half scale is 16383.5 and rounds away
  // from zero to 16384; 0.00002 is 0.66 of a step and rounds to 1.
  EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 1}));
  EXPECT_TRUE(mono.Valid());

  // Left and right samples alternate, and the shorter right channel is filled up with silence.
  wh::AudioClip stereo = ToClip("s", {0.5f, 0.5f, 0.5f}, {-0.5f});
  EXPECT_EQ(stereo.channels, 2);
  EXPECT_EQ(stereo.Frames(), 3u);
  EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{16384, -16384, 16384, 0, 16384, 0}));
  EXPECT_NEAR(stereo.Seconds(), 3.0 / 44100, 1e-12);
  EXPECT_EQ(stereo.Peak(), 16384);
}

TEST(Synth, VibratoWobblesAroundThePitch) {
  Signal hz = Constant(440, 1.0);
  AddVibrato(hz, 5.0, 50.0);
  float lo = hz[0], hi = hz[0];
  for (float f : hz) lo = std::min(lo, f), hi = std::max(hi, f);
  EXPECT_NEAR(hi, 440 * std::exp2(50.0 / 1200), 0.1);
  EXPECT_NEAR(lo, 440 * std::exp2(-50.0 / 1200), 0.1);
  // One second holds five whole wobbles at 5 Hz, so the rises and dips nearly cancel and the
  // average stays close to 440 Hz.
  EXPECT_NEAR(CrossingFrequency(Oscillate(Wave::Sine, hz), 0, hz.size()), 440, 1.5);
}
