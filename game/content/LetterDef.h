// One letter template of the catalogue: its glyph and block colour.
#pragma once
#include <glm/glm.hpp>

struct LetterDef {
  char glyph;        // 'A'..'Z', '0'..'9'
  glm::vec3 colour;  // linear RGB, 0..1; bright, so a white or dark glyph reads on it
};
