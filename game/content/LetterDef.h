// One letter template of the catalogue: its glyph, block colour and ink.
#pragma once
#include <glm/glm.hpp>

struct LetterDef {
  char glyph;        // 'A'..'Z', '0'..'9'
  glm::vec3 colour;  // linear RGB, 0..1: the block
  glm::vec3 ink;     // linear RGB: the glyph, dark on these light blocks
};
