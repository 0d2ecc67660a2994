// A timestamped trace of the way to the first drawn frame, for finding where a start's time
// goes. Off unless WORDHEAP_START_TRACE is set in the environment; then each mark is one line on
// stderr: the steady clock in seconds (the clock a launcher reads too, so it can add the time
// before main) and the milliseconds since the first mark. Marks may come from any thread.
#pragma once

namespace wh {

class StartTrace {
 public:
  static bool On();
  // `what` names the step that just ended (or began, for a worker's start).
  static void Mark(const char* what);
};

}  // namespace wh
