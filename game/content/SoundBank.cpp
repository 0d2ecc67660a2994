// Every sound is a short recipe on the engine's synthesiser. Levels are set so that effects sit
// well below full scale: several may sound at once (the two combo layers always do) and the mixer
// adds them up.
#include "game/content/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/Synth.h"

using namespace wh::synth;

namespace {

double Midi(int note) {
  return 440.0 * std::exp2((note - 69) / 12.0);
}
std::size_t At(double seconds) {
  return Frames(seconds);
}

// A struck-metal tone: nearly harmonic partials, the higher ones dying sooner, so it reads as a
// chime rather than an organ.
Signal Bell(double hz, double seconds, double halfLife, float brightness = 1.0f) {
  struct Partial {
    double ratio;
    float gain;
    double life;
  };
  static constexpr Partial partials[] = {
      {1.0, 1.0f, 1.0}, {2.0, 0.38f, 0.55}, {3.01, 0.16f, 0.4}, {4.17, 0.12f, 0.25}};
  Signal out(Frames(seconds), 0.0f);
  for (const Partial& p : partials) {
    if (hz * p.ratio > 16000.0) continue;
    Signal s = Tone(Wave::Sine, hz * p.ratio, seconds);
    ApplyDecay(s, 0.002, halfLife * p.life);
    Mix(out, s, 0, p.gain * (p.ratio > 1.0 ? brightness : 1.0f));
  }
  FadeEdges(out, 0.0, 0.01);
  return out;
}

Signal Ping(double hz, double seconds, double halfLife) {
  Signal s = Tone(Wave::Sine, hz, seconds);
  ApplyDecay(s, 0.001, halfLife);
  return s;
}

wh::AudioClip Finish(const char* name, Signal s, float peak) {
  Normalize(s, peak);
  FadeEdges(s, 0.0, 0.004);
  return ToClip(name, s);
}

wh::AudioClip CloseClick() {
  Signal body = Sweep(Wave::Sine, 560, 340, 0.07);
  ApplyDecay(body, 0.002, 0.012);
  Signal knock = Tone(Wave::Triangle, 170, 0.06);
  ApplyDecay(knock, 0.001, 0.01);
  Signal tick = Tone(Wave::Noise, 0, 0.01, 11);
  LowPass(tick, 1800);
  ApplyDecay(tick, 0.0005, 0.002);
  Mix(body, knock, 0, 0.6f);
  Mix(body, tick, 0, 0.5f);
  LowPass(body, 3000);
  return Finish("close_click", body, 0.42f);
}

wh::AudioClip OpenClick() {
  Signal body = Sweep(Wave::Sine, 1250, 1750, 0.06);
  ApplyDecay(body, 0.001, 0.014);
  Signal overtone = Sweep(Wave::Sine, 2500, 3500, 0.04);
  ApplyDecay(overtone, 0.001, 0.008);
  Signal tick = Tone(Wave::Noise, 0, 0.008, 12);
  HighPass(tick, 3000);
  ApplyDecay(tick, 0.0003, 0.0015);
  Mix(body, overtone, 0, 0.35f);
  Mix(body, tick, 0, 0.4f);
  return Finish("open_click", body, 0.5f);
}

// The two combo layers are written together: G–C–E rising, then sparkles on the C-major
// pentatonic an octave above, entering as the chime's last note lands.
wh::AudioClip ComboChime() {
  Signal s;
  const int notes[] = {79, 84, 88};  // G5 C6 E6
  for (int i = 0; i < 3; ++i)
    Mix(s, Bell(Midi(notes[i]), 0.75 - 0.06 * i, 0.16), At(0.065 * i), 0.8f + 0.1f * i);
  return Finish("combo_chime", s, 0.5f);
}

wh::AudioClip ComboSparkle() {
  const int scale[] = {88, 91, 93, 96, 98, 100, 103};  // E6 G6 A6 C7 D7 E7 G7
  Noise rnd(404);
  Signal s(Frames(0.75), 0.0f);
  for (int i = 0; i < 14; ++i) {
    const double t = 0.1 + 0.04 * i + 0.015 * rnd.Next();
    const int step = std::min(6, i / 2 + static_cast<int>(rnd.Uniform(0.0f, 2.0f)));
    Mix(s, Ping(Midi(scale[step]), 0.2, 0.035), At(t), rnd.Uniform(0.45f, 0.8f) * (1.0f - i / 20.0f));
  }
  Signal shimmer = Tone(Wave::Noise, 0, 0.6, 405);
  HighPass(shimmer, 6000);
  HighPass(shimmer, 6000);
  ApplyAdsr(shimmer, {0.15, 0.1, 0.6f, 0.3});
  Mix(s, shimmer, At(0.1), 0.25f);
  return Finish("combo_sparkle", s, 0.36f);
}

wh::AudioClip Lose() {
  // The cartoon "wah, wah, wah, waah": chromatic steps down, each note sagging a little, the
  // last one long and wavering.
  struct Note {
    int midi;
    double length;
  };
  const Note notes[] = {{67, 0.3}, {66, 0.3}, {65, 0.3}, {64, 0.95}};
  Signal s;
  std::size_t at = 0;
  for (const Note& n : notes) {
    Signal hz = Ramp(static_cast<float>(Midi(n.midi)), static_cast<float>(Midi(n.midi) * 0.975), n.length,
                     Curve::Exponential);
    if (n.length > 0.5) AddVibrato(hz, 5.0, 22.0);
    Signal tone = Oscillate(Wave::Square, hz);
    Signal soft = Oscillate(Wave::Triangle, hz);
    Mix(tone, soft, 0, 1.5f);
    LowPass(tone, 1100);
    LowPass(tone, 1800);
    ApplyAdsr(tone, {0.03, 0.12, 0.7f, n.length > 0.5 ? 0.45 : 0.08});
    Mix(s, tone, at);
    at += At(n.length + 0.02);
  }
  return Finish("level_lost", s, 0.45f);
}

wh::AudioClip Merge() {
  Signal pop = Sweep(Wave::Sine, 240, 820, 0.05);
  ApplyDecay(pop, 0.001, 0.014);
  Signal s = pop;
  Mix(s, Bell(Midi(88), 0.45, 0.11), At(0.025), 0.55f);  // E6
  Mix(s, Bell(Midi(95), 0.35, 0.08), At(0.045), 0.25f);  // B6
  return Finish("merge", s, 0.5f);
}

wh::AudioClip Pick() {
  Signal s = Pluck(520, 0.12, 0.86f, 0.75f, 71);
  ApplyDecay(s, 0.0005, 0.03);
  Signal body = Ping(1180, 0.05, 0.006);
  Mix(s, body, 0, 0.45f);
  LowPass(s, 6000);
  return Finish("item_pick", s, 0.48f);
}

wh::AudioClip HeapDrop() {
  const double length = 1.4;
  Signal rumble = Tone(Wave::Noise, 0, length, 81);
  LowPass(rumble, 150);
  LowPass(rumble, 150);
  Normalize(rumble, 1.0f);
  ApplyDecay(rumble, 0.06, 0.32);
  Signal s(Frames(length), 0.0f);
  Mix(s, rumble, 0, 0.55f);
  Noise rnd(82);
  const int knocks = 30;
  for (int i = 0; i < knocks; ++i) {
    // Dense at first as the heap lands, thinning out as the last blocks settle.
    const double t = 1.15 * std::pow(static_cast<double>(i) / knocks, 1.7) + 0.02 * rnd.Next() + 0.02;
    Signal knock = Pluck(rnd.Uniform(170.0f, 520.0f), 0.1, 0.78f, 0.45f, 100 + i);
    ApplyDecay(knock, 0.0008, 0.02);
    const float loud = static_cast<float>(1.0 - 0.6 * t / length) * rnd.Uniform(0.45f, 1.0f);
    Mix(s, knock, At(std::max(0.0, t)), loud);
  }
  LowPass(s, 2400);
  s.resize(Frames(length));
  return Finish("heap_drop", s, 0.55f);
}

wh::AudioClip Success() {
  Signal s;
  const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    Signal note = Pluck(Midi(arpeggio[i]), 0.5, 0.995f, 0.6f, 90 + i);
    FadeEdges(note, 0.002, 0.05);
    Mix(note, Bell(Midi(arpeggio[i]), 0.5, 0.12), 0, 0.6f);
    Mix(s, note, At(0.09 * i), 0.8f);
  }
  for (int n : {84, 88, 91}) Mix(s, Bell(Midi(n), 1.0, 0.3), At(0.38), 0.45f);  // C6 E6 G6, held
  return Finish("success", s, 0.55f);
}

wh::AudioClip Leaves() {
  const double length = 0.9;
  Signal s = Tone(Wave::Noise, 0, length, 101);
  // The swish: brightness rises as the leaves sweep past and falls as they settle.
  Signal cutoff =
      Concat({Ramp(700, 3800, 0.35, Curve::Exponential), Ramp(3800, 1100, 0.55, Curve::Exponential)});
  LowPass(s, cutoff);
  LowPass(s, cutoff);
  HighPass(s, 350);
  // Many small leaves: a slow random flutter on the loudness.
  Signal flutter = Tone(Wave::Noise, 0, length, 102);
  LowPass(flutter, 28);
  LowPass(flutter, 28);
  Normalize(flutter, 1.0f);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * flutter[i];
  ApplyAdsr(s, {0.28, 0.2, 0.65f, 0.38});
  return Finish("leaves_rustle", s, 0.42f);
}

}  // namespace

std::vector<wh::AudioClip> MakeEffectClips() {
  std::vector<wh::AudioClip> clips(kSoundEffectCount);
  clips[kSoundNone].name = "none";
  clips[kSoundClose] = CloseClick();
  clips[kSoundOpen] = OpenClick();
  clips[kSoundComboChime] = ComboChime();
  clips[kSoundComboSparkle] = ComboSparkle();
  clips[kSoundLose] = Lose();
  clips[kSoundMerge] = Merge();
  clips[kSoundPick] = Pick();
  clips[kSoundHeapDrop] = HeapDrop();
  clips[kSoundSuccess] = Success();
  clips[kSoundLeaves] = Leaves();
  return clips;
}

wh::AudioClip MakeMusicLoop() {
  constexpr double kBeat = 60.0 / 96.0;
  constexpr int kBars = 4;
  const std::size_t loop = At(kBars * 4 * kBeat);  // exactly 10 s
  Signal left(loop, 0.0f), right(loop, 0.0f);
  auto at = [&](double beats) { return At(beats * kBeat); };
  auto both = [&](const Signal& s, std::size_t start, float gain, float pan) {  // pan 0 = left, 1 = right
    MixWrapped(left, s, start, gain * (1.0f - pan) * 2.0f);
    MixWrapped(right, s, start, gain * pan * 2.0f);
  };

  struct Bar {
    int pad[3];
    int arp[4];
    int bass;
  };
  const Bar bars[kBars] = {
      {{60, 64, 67}, {60, 67, 72, 76}, 48},  // C
      {{57, 60, 64}, {57, 64, 69, 72}, 45},  // Am
      {{57, 60, 65}, {53, 60, 65, 69}, 41},  // F
      {{55, 59, 62}, {55, 62, 67, 71}, 43},  // G
  };
  const int pattern[8] = {0, 1, 2, 1, 3, 1, 2, 1};

  for (int b = 0; b < kBars; ++b) {
    const Bar& bar = bars[b];
    // Pad: each chord note twice, slightly detuned, one to each side, for a soft wide bed.
    // Each chord's release overlaps the next chord's swell, and the last one's wraps into the first.
    for (int side = 0; side < 2; ++side) {
      Signal chord;
      for (int n : bar.pad)
        Mix(chord, Tone(Wave::Triangle, Midi(n) * (side ? 1.003 : 0.997), 4 * kBeat + 0.9), 0);
      ApplyAdsr(chord, {0.5, 0.4, 0.8f, 0.9});
      LowPass(chord, 1300);
      LowPass(chord, 1300);
      MixWrapped(side ? right : left, chord, at(b * 4), 0.085f);
    }
    for (int e = 0; e < 8; ++e) {
      Signal p = Pluck(Midi(bar.arp[pattern[e]]), 0.9, 0.996f, 0.35f, 200 + b * 8 + e);
      FadeEdges(p, 0.003, 0.1);
      LowPass(p, 3200);
      both(p, at(b * 4 + e * 0.5), e % 2 ? 0.16f : 0.2f, e % 2 ? 0.62f : 0.38f);
    }
    for (int beat : {0, 2}) {
      Signal bass = Tone(Wave::Sine, Midi(bar.bass), 1.3);
      Signal warm = Tone(Wave::Triangle, Midi(bar.bass), 1.3);
      Mix(bass, warm, 0, 0.3f);
      ApplyDecay(bass, 0.012, 0.4);
      FadeEdges(bass, 0.0, 0.2);
      both(bass, at(b * 4 + beat), beat ? 0.22f : 0.28f, 0.5f);
    }
  }

  struct Note {
    double beat, length;
    int midi;
  };
  const Note melody[] = {
      {0, 2, 76},   {2, 1, 74},     {3, 1, 72},   // E D C
      {4, 2, 72},   {6, 1, 76},     {7, 1, 69},   // C E A
      {8, 1.5, 69}, {9.5, 0.5, 72}, {10, 2, 77},  // A C F
      {12, 2, 74},  {14, 1, 71},    {15, 1, 67},  // D B G
  };
  for (const Note& n : melody) {
    Signal bell = Bell(Midi(n.midi), n.length * kBeat + 0.8, 0.35, 0.6f);
    FadeEdges(bell, 0.004, 0.2);
    LowPass(bell, 4000);
    both(bell, at(n.beat), 0.13f, 0.5f);
  }

  const float peak = std::max(Peak(left), Peak(right));
  if (peak > 0.0f) {
    Scale(left, 0.7f / peak);
    Scale(right, 0.7f / peak);
  }
  return ToClip("music_loop", left, right);
}
