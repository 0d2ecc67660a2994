// One level: the letters of its word, slot by slot, and how many item triples it drops.
#pragma once
#include <vector>

struct LevelRecord {
  // Index into the letter catalogue per slot of the word, in word order: 0..25 for 'A'..'Z',
  // 26..35 for '0'..'9'; -1 for a gap.
  std::vector<int> letters;
  int itemNo = 0;
};
