// libFuzzer target for the automation request parser: any bytes in, a request or an error out,
// never a crash, a hang or an answer that cannot be written.
//
//   build/fuzz/tests/fuzz/automation_fuzz -max_len=4096 tests/fuzz/corpus/automation
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/automation/Request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const wh::ParseResult r = wh::ParseRequest(line);
  if (const auto* err = std::get_if<std::string>(&r)) {
    // An error says something, and it must be writable as an answer whatever bytes it echoes.
    if (err->empty()) __builtin_trap();
    const std::string out = wh::Json{{"ok", false}, {"error", *err}}.dump(-1, ' ', false, wh::Json::error_handler_t::replace);
    if (out.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  const wh::Request& q = std::get<wh::Request>(r);
  // What the parser lets through is what the server relies on.
  if (q.command == wh::Command::Step && q.frames.has_value() == q.seconds.has_value()) __builtin_trap();
  if (q.frames && (*q.frames < 0 || *q.frames > wh::kMaxStepFrames)) __builtin_trap();
  if (q.command == wh::Command::Load && q.sceneIndex.has_value() == q.sceneName.has_value()) __builtin_trap();
  if (q.target.path && q.target.id) __builtin_trap();
  if (q.command == wh::Command::Prefs && q.prefsOp != wh::PrefsOp::Delete && !q.prefsType) __builtin_trap();
  if (!q.args.is_array()) __builtin_trap();
  (void)q.value.dump(-1, ' ', false, wh::Json::error_handler_t::replace);
  return 0;
}
