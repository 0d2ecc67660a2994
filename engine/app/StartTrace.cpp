/*
 * Prints timing marks to stderr, measured from a first mark that all threads share under a mutex.
 */
#include "engine/app/StartTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace wh {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool StartTrace::On() {
  // The environment is read once, on the first call; an empty value or one starting with 0 leaves
  // tracing off.
  static const bool on = [] {
    const char* v = std::getenv("WORDHEAP_START_TRACE");
    return v != nullptr && *v != '\0' && *v != '0';
  }();
  return on;
}

void StartTrace::Mark(const char* what) {
  if (!On()) return;
  static std::mutex mutex;
  static double first = 0.0;
  const double now = SteadySeconds();
  std::lock_guard lock(mutex);
  if (first == 0.0) first = now;
  std::fprintf(stderr, "start-trace %.6f %8.2f %s\n", now, (now - first) * 1000.0, what);
}

}  // namespace wh
