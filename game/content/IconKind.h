// The icons the screens show, drawn by IconPainter.
#pragma once

enum class IconKind {
  // The four power-ups.
  Pencil,   // hint: yellow pencil with a pink eraser end and a sharpened tip
  Eraser,   // restore: a two-tone eraser block
  Clock,    // extra time: a red alarm clock
  Shuffle,  // air blow: two crossing arrows
  // Everything else the screens show.
  Coin,
  Heart,
  Pause,
  Play,
  Close,
  Gear,
  Help,  // a speech bubble with a question mark
  Lock,
};
