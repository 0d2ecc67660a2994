// libFuzzer target for the replay file reader: any bytes in, a recorded run or a refusal out,
// never a crash or a hang. Half the inputs are taken as they are; the other half are sealed with
// a good first line and check line first, so that the reader's judgement of the header and the
// events is reached and not only its check sum. What it accepts must write back to bytes that
// read as the same run.
//
//   build/fuzz/tests/fuzz/replay_fuzz -max_len=8192 -dict=tests/fuzz/dict/replay.dict
//   tests/fuzz/corpus/replay
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string bytes;
  if (data[0] & 1) {
    std::string body(rest);
    if (!body.empty() && body.back() != '\n') body += '\n';
    bytes = "wordheap-replay 1\n" + body + "check " + wh::Hex64(wh::Fnv1a(body)) + "\n";
  } else {
    bytes = std::string(rest);
  }
  auto parsed = wh::ParseReplay(bytes);
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    if (why->empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const std::string written = wh::WriteReplay(std::get<wh::ReplayFile>(parsed));
  auto again = wh::ParseReplay(written);
  if (!std::holds_alternative<wh::ReplayFile>(again)) __builtin_trap();
  if (wh::WriteReplay(std::get<wh::ReplayFile>(again)) != written) __builtin_trap();
  return 0;
}
