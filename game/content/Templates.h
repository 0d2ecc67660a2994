// The letter and item templates of the match scene: blocks with a glyph on their faces, and
// toy-like items, each with a body and a collider that starts switched off. Meshes and glyph
// images are made once per process and shared by every scene load and every copy.
#pragma once
#include <vector>

#include "engine/core/World.h"

// 36 letter templates, 'A'..'Z' then '0'..'9', under the world's template holder.
std::vector<wh::GameObject*> MakeLetterTemplates(wh::World& world);
// One template per catalogue item, in catalogue order.
std::vector<wh::GameObject*> MakeItemTemplates(wh::World& world);
// The index of a letter in the letter templates ('A' -> 0, '0' -> 26), or -1.
int LetterIndex(char c);
