// The game's generated sounds: all there, all different, each fitting the moment it marks,
// none clipping, and a music loop with no audible seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <numeric>

#include "game/content/SoundBank.h"

namespace {

// Kept as a double so that the frequency and time sums below divide in floating point.
constexpr double kRate = wh::AudioClip::kSampleRate;

// Samples are interleaved, so frame i of a channel sits at i * channels + channel: in a stereo
// clip, frame 3 of channel 1 is samples[7]. Dividing by 32768 maps the 16-bit range to -1.0 up to
// just under 1.0. The channel must be less than c.channels.
std::vector<double> Mono(const wh::AudioClip& c, int channel = 0) {
  std::vector<double> out(c.Frames());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = c.samples[i * c.channels + channel] / 32768.0;
  return out;
}

// Gives an index into a Mono vector, rounded down. It takes no account of channels, and the result
// may lie past the end of a short clip: Power trims that, Rms does not.
std::size_t At(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// In-place radix-2 transform. The length must be a power of two, since both the index reversal and
// the block doubling halve it down to one. The result is not scaled, so powers taken from it mean
// something only as ratios between equal frame sizes.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    // Adds one to j from the top bit downwards, which keeps j the bit reversal of i. For n = 8, j
    // runs 4, 2, 6, 1, 5, 3, 7.
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j moves each pair once; without the test the second visit would undo
    // the first.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        // Both old values are read before either slot is written, because the sum and the
        // difference each need both.
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Power per FFT bin, summed over Hann-windowed frames of [from, to).
std::vector<double> Power(const std::vector<double>& s, std::size_t from, std::size_t to,
                          std::size_t n = 2048) {
  // Real input gives a mirrored upper half, so n / 2 bins hold all there is to know.
  std::vector<double> power(n / 2, 0.0);
  // Lets callers ask for a round length such as At(1) on a click that lasts 0.15 s.
  to = std::min(to, s.size());
  // Frames overlap by half, where neighbouring Hann windows add up to one, so a sound in the
  // middle of the range counts the same wherever it falls. The last frames run past the end and
  // are filled with zeros.
  for (std::size_t start = from; start < to; start += n / 2) {
    std::vector<std::complex<double>> frame(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n);
      frame[i] = start + i < to ? s[start + i] * w : 0.0;
    }
    Fft(frame);
    for (std::size_t k = 0; k < n / 2; ++k) power[k] += std::norm(frame[k]);
  }
  return power;
}

// n must be the frame size that Power was given, or every frequency comes out scaled wrongly.
double BinHz(std::size_t k, std::size_t n = 2048) {
  return k * kRate / n;
}

// The power-weighted mean frequency, used as a measure of brightness: equal power at 400 Hz and
// 800 Hz gives 600 Hz. Bin 0 is left out because a constant offset is not heard. A silent or empty
// range gives 0 / 0, a NaN, and comparisons with that are false, so the check using it fails.
double Centroid(const std::vector<double>& s, std::size_t from, std::size_t to) {
  const auto p = Power(s, from, to);
  double sum = 0, weighted = 0;
  for (std::size_t k = 1; k < p.size(); ++k) sum += p[k], weighted += p[k] * BinHz(k);
  return weighted / sum;
}

double ShareBelow(const std::vector<double>& s, double hz) {
  const auto p = Power(s, 0, s.size());
  double below = 0, sum = 0;
  // Here sum collects only the power at or above hz, which is why the total is below + sum.
  for (std::size_t k = 1; k < p.size(); ++k) (BinHz(k) < hz ? below : sum) += p[k];
  return below / (below + sum);
}

// How much of each frame's power sits in its five strongest bins: near 1 for a clear tone,
// small for noise.
double Tonality(const std::vector<double>& s) {
  const std::size_t n = 2048;
  double total = 0;
  int frames = 0;
  // Only whole frames are taken, so a clip under 2048 samples yields NaN and meets neither a lower
  // nor an upper limit.
  for (std::size_t start = 0; start + n <= s.size(); start += n / 2) {
    // Power moves on by half a frame, so this call adds up the full frame and its second half
    // padded with zeros.
    auto p = Power(s, start, start + n, n);
    const double sum = std::accumulate(p.begin(), p.end(), 0.0);
    // In a nearly silent frame the ratio would be rounding noise or 0 / 0.
    if (sum < 1e-6) continue;
    // Only the five largest need sorting out. For comparison, power spread evenly over 1024 bins
    // would give 5 / 1024, about 0.005.
    std::partial_sort(p.begin(), p.begin() + 5, p.end(), std::greater<>());
    total += (p[0] + p[1] + p[2] + p[3] + p[4]) / sum;
    ++frames;
  }
  return total / frames;
}

// Octave bands from 62.5 Hz up, as shares of the clip's power: a coarse spectral fingerprint.
std::vector<double> Fingerprint(const std::vector<double>& s) {
  const auto p = Power(s, 0, s.size());
  std::vector<double> bands(9, 0.0);
  double sum = 0;
  for (std::size_t k = 1; k < p.size(); ++k) {
    // For example 440 / 62.5 is 7.04, whose log2 is 2.8, so 440 Hz falls in band 2 (250 to 500
    // Hz). The clamp puts anything under 62.5 Hz in band 0 and anything from 16 kHz up in band 8.
    const int band = std::clamp(static_cast<int>(std::floor(std::log2(BinHz(k) / 62.5))), 0, 8);
    bands[band] += p[k];
    sum += p[k];
  }
  // Shares rather than powers, so that loudness and length do not make two clips look different.
  for (double& b : bands) b /= sum;
  return bands;
}

// Share of tonal power (250 Hz – 5 kHz) on the five notes outside C major.
double OutOfKeyShare(const std::vector<double>& s) {
  // Bins four times finer than the default, because semitones near 250 Hz are only about 15 Hz
  // apart.
  const std::size_t n = 8192;
  const auto p = Power(s, 0, s.size(), n);
  const bool inKey[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
  double in = 0, out = 0;
  for (std::size_t k = 1; k < p.size(); ++k) {
    const double hz = BinHz(k, n);
    if (hz < 250 || hz > 5000) continue;
    // Semitones from middle C, rounded and folded into one octave. The + 12 is for notes below it,
    // where % gives a negative: 250 Hz is -0.79, rounds to -1 and becomes 11, the note B.
    const int pc = ((static_cast<int>(std::lround(12.0 * std::log2(hz / 261.6256))) % 12) + 12) % 12;
    (inKey[pc] ? in : out) += p[k];
  }
  return out / (in + out);
}

// No trimming here: from must be less than to, and to at most s.size().
double Rms(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The clips are generated once for the whole suite and the tests only read them, so the tests do
// not depend on their order.
class SoundBank : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    clips = new std::vector<wh::AudioClip>(MakeEffectClips());
    music = new wh::AudioClip(MakeMusicLoop());
  }
  static void TearDownTestSuite() {
    delete clips;
    delete music;
  }
  static std::vector<double> Effect(int id) { return Mono((*clips)[id]); }
  static inline std::vector<wh::AudioClip>* clips = nullptr;
  static inline wh::AudioClip* music = nullptr;
};

TEST_F(SoundBank, HoldsElevenEffectsWithZeroEmpty) {
  // Must stop the test on failure, since the loop indexes up to this count.
  ASSERT_EQ(clips->size(), static_cast<std::size_t>(kSoundEffectCount));
  EXPECT_TRUE((*clips)[0].Empty());
  for (int i = 1; i < kSoundEffectCount; ++i) {
    SCOPED_TRACE((*clips)[i].name);
    const wh::AudioClip& c = (*clips)[i];
    EXPECT_TRUE(c.Valid());
    EXPECT_EQ(c.channels, 1);
    EXPECT_FALSE(c.name.empty());
    EXPECT_LE(c.Seconds(), 2.0) << "effects are short: they are never cut, so they pile up";
    EXPECT_GT(Rms(Effect(i), 0, c.Frames()), 0.01) << "audible";
    // Headroom: loud enough to hear, well short of full scale so overlaps do not clip.
    EXPECT_GE(c.Peak(), 32767 * 3 / 10);
    // In whole numbers the two limits are 9830 and 19660.
    EXPECT_LE(c.Peak(), 32767 * 6 / 10);
    for (int j = 1; j < i; ++j) EXPECT_NE(c.name, (*clips)[j].name);
  }
}

TEST_F(SoundBank, EffectsArePairwiseDistinct) {
  for (int i = 1; i < kSoundEffectCount; ++i) {
    for (int j = i + 1; j < kSoundEffectCount; ++j) {
      const double a = (*clips)[i].Seconds(), b = (*clips)[j].Seconds();
      const auto fa = Fingerprint(Effect(i)), fb = Fingerprint(Effect(j));
      double distance = 0;
      for (std::size_t k = 0; k < fa.size(); ++k) distance += std::abs(fa[k] - fb[k]);
      // Either difference is enough: 0.10 s against 0.13 s passes on length alone (1.3). The
      // distance runs from 0 to 2, and moving an eighth of the power from one band to another
      // makes exactly 0.25, which is not yet enough.
      EXPECT_TRUE(std::max(a, b) / std::min(a, b) > 1.25 || distance > 0.25)
          << (*clips)[i].name << " and " << (*clips)[j].name << " differ neither in length (" << a << " s, "
          << b << " s) nor in spectrum (distance " << distance << ")";
    }
  }
}

TEST_F(SoundBank, EachEffectFitsItsMoment) {
  struct Case {
    const char* what;
    std::function<bool()> holds;
  };
  const auto pick = Effect(kSoundPick), drop = Effect(kSoundHeapDrop), leaves = Effect(kSoundLeaves);
  const auto lose = Effect(kSoundLose), success = Effect(kSoundSuccess), chime = Effect(kSoundComboChime);
  const auto sparkle = Effect(kSoundComboSparkle), merge = Effect(kSoundMerge);
  // The lambdas refer to the locals above by reference, so they have to run inside this test, as
  // the loop at its end does.
  const Case cases[] = {
      {"the close click is lower than the open click",
       [&] {
         return 1.5 * Centroid(Effect(kSoundClose), 0, At(1)) < Centroid(Effect(kSoundOpen), 0, At(1));
       }},
      {"clicks and the pick tap are short",
       [&] {
         return (*clips)[kSoundClose].Seconds() <= 0.15 && (*clips)[kSoundOpen].Seconds() <= 0.15 &&
                (*clips)[kSoundPick].Seconds() <= 0.2;
       }},
      {"the lost phrase falls",
       [&] { return Centroid(lose, 0, At(0.3)) > 1.1 * Centroid(lose, At(1.0), At(1.6)); }},
      {"the success arpeggio climbs",
       [&] { return Centroid(success, 0, At(0.08)) * 1.3 < Centroid(success, At(0.4), At(0.9)); }},
      {"the combo chime climbs",
       [&] { return Centroid(chime, 0, At(0.06)) < Centroid(chime, At(0.14), At(0.3)); }},
      {"the sparkle sits above the chime",
       [&] { return Centroid(sparkle, 0, At(1)) > Centroid(chime, 0, At(1)); }},
      {"the heap drop is a low rumble", [&] { return ShareBelow(drop, 700) > 0.5 && drop.size() > At(0.8); }},
      {"the leaves are noise, not a note", [&] { return Tonality(leaves) < 0.25; }},
      {"chimes and merges are clear notes",
       [&] { return Tonality(chime) > 0.5 && Tonality(merge) > 0.5 && Tonality(success) > 0.5; }},
      {"the wooden tap is brighter than the rumble",
       [&] { return Centroid(pick, 0, At(1)) > 2 * Centroid(drop, 0, At(2)); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

TEST_F(SoundBank, ComboLayersPlayTogetherInTuneAndWithoutClipping) {
  const wh::AudioClip& a = (*clips)[kSoundComboChime];
  const wh::AudioClip& b = (*clips)[kSoundComboSparkle];
  std::vector<double> both(std::max(a.Frames(), b.Frames()), 0.0);
  int peak = 0;
  for (std::size_t i = 0; i < both.size(); ++i) {
    // Added as int, with the shorter clip counted as silence after its end. Each layer alone may
    // peak at 19660, and two such peaks would make 39320, so the real sum has to be checked; its
    // limit is 29490.
    const int sum = (i < a.Frames() ? a.samples[i] : 0) + (i < b.Frames() ? b.samples[i] : 0);
    peak = std::max(peak, std::abs(sum));
    both[i] = sum / 32768.0;
  }
  EXPECT_LT(peak, 32767 * 9 / 10);
  EXPECT_LT(OutOfKeyShare(both), 0.1) << "both layers keep to C major";
}

TEST_F(SoundBank, GenerationIsRepeatable) {
  const auto again = MakeEffectClips();
  // Compares sample for sample, so any randomness in the generator must start from a fixed seed.
  for (int i = 0; i < kSoundEffectCount; ++i) EXPECT_EQ(again[i].samples, (*clips)[i].samples) << i;
}

TEST_F(SoundBank, MusicIsAGentleStereoLoop) {
  ASSERT_TRUE(music->Valid());
  EXPECT_EQ(music->channels, 2);
  EXPECT_GE(music->Seconds(), 8.0);
  EXPECT_LE(music->Seconds(), 16.0);
  EXPECT_GE(music->Peak(), 32767 * 4 / 10);
  EXPECT_LE(music->Peak(), 32767 * 8 / 10) << "music sits under the effects";
  const auto left = Mono(*music, 0), right = Mono(*music, 1);
  EXPECT_NE(left, right) << "stereo, not two copies";
  EXPECT_LT(OutOfKeyShare(left), 0.1) << "in C major";
  // No gaps and no sudden swells: every half second is within a factor of three of the whole.
  const double overall = Rms(left, 0, left.size());
  // Steps by whole half seconds; a shorter remainder at the end is left to the seam test, which
  // measures the last quarter second.
  for (std::size_t from = 0; from + At(0.5) <= left.size(); from += At(0.5)) {
    const double part = Rms(left, from, from + At(0.5));
    EXPECT_GT(part, overall / 3) << "at " << from / kRate << " s";
    EXPECT_LT(part, overall * 3) << "at " << from / kRate << " s";
  }
}

TEST_F(SoundBank, MusicLoopSeamIsInaudible) {
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel);
    const auto s = Mono(*music, channel);
    const std::size_t n = s.size();
    std::vector<double> steps(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) steps[i] = std::abs(s[i + 1] - s[i]);
    // Picks the 99.9th percentile rather than the maximum, so one stray jump cannot loosen the
    // limit. With 99999 steps it is the one at index 99899. The call reorders steps, but s keeps
    // its order for the checks below.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const double usualLargeStep = steps[steps.size() * 999 / 1000];
    // When the loop repeats, the last sample is followed by the first, so this is the step heard
    // at the join.
    EXPECT_LE(std::abs(s[0] - s[n - 1]), usualLargeStep)
        << "the join is no bigger a step than the music's own";
    // Nothing fades out before the end or in after the start.
    const double overall = Rms(s, 0, n), w = At(0.25);
    EXPECT_GT(Rms(s, n - w, n), overall * 0.5);
    EXPECT_GT(Rms(s, 0, w), overall * 0.5);
    // The ends continue each other: the last frames predict the first (a steady slope across).
    const double slopeEnd = s[n - 1] - s[n - 2], slopeStart = s[1] - s[0];
    // The slopes keep their sign: a rise of 0.01 meeting a fall of 0.01 differs by 0.02, a corner
    // that the level check alone would miss.
    EXPECT_LE(std::abs(slopeStart - slopeEnd), usualLargeStep);
  }
}

TEST_F(SoundBank, MusicIsRepeatable) {
  EXPECT_EQ(MakeMusicLoop().samples, music->samples);
}

}  // namespace
