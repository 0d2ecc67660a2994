// libFuzzer target for the level records loader: any bytes in, records or a report out, never a
// crash or a hang, and what it lets through is what the match set-up relies on.
//
//   build/fuzz/tests/fuzz/levels_fuzz -max_len=8192 tests/fuzz/corpus/levels
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "game/content/LevelData.h"

namespace {

void Check(std::string_view text, int slots) {
  const LevelLoadResult r = LoadLevelsFromText(text, "fuzz.json", slots);
  if (!r.ok()) {
    if (!r.records.empty()) __builtin_trap();  // a bad file gives nothing to play
    std::istringstream lines(r.error);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("fuzz.json:", 0) != 0) __builtin_trap();  // every line names the file
    }
    return;
  }
  if (r.records.empty()) __builtin_trap();
  if (r.records[0].itemNo != 0) __builtin_trap();
  bool tutorialHasALetter = false;
  for (int l : r.records[0].letters) tutorialHasALetter |= l >= 0;
  if (!tutorialHasALetter) __builtin_trap();
  for (const LevelRecord& rec : r.records) {
    if (static_cast<int>(rec.letters.size()) > slots) __builtin_trap();
    if (rec.itemNo < 0 || rec.itemNo > kMaxItemTriples) __builtin_trap();
    for (int l : rec.letters) {
      if (l < -1 || l > 35) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text, 7);
  Check(text, static_cast<int>(size % 9));  // other rows, including one with no slots at all
  return 0;
}
