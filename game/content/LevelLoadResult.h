// What reading the level records gave: the records, or the error that stopped them.
#pragma once
#include <string>
#include <vector>

#include "game/content/LevelRecord.h"

struct LevelLoadResult {
  std::vector<LevelRecord> records;  // empty unless the whole file is good
  std::string error;                 // empty on success
  bool ok() const { return error.empty(); }
};
