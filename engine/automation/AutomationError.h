// A request that cannot be carried out. Thrown anywhere below the server's dispatch and turned
// into one {"ok": false, "error": ...} answer there; the game goes on.
#pragma once
#include <stdexcept>
#include <string>

namespace wh {

struct AutomationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace wh
