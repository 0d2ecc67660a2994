// Opens a web address in the user's browser (the rate-us and more-games links).
#pragma once
#include <string>

namespace wh {

// Starts `xdg-open <url>` and returns at once; the child is reaped in the background, so a
// browser that takes its time never holds up a frame. The address goes to the program as its
// one argument, never through a shell.
// Only http:// and https:// addresses with a host part are opened; anything else (empty text,
// other schemes, control characters) is refused with a log line and false.
// Environment WH_OPEN_URL_COMMAND names another program to start instead (one program name or
// path, not a command line), which tests use to see exactly what would be opened.
// Returns true when the program was started.
bool OpenUrl(const std::string& url);

// Why OpenUrl would refuse `url`, or "" when it would open it.
std::string WhyNotOpenable(const std::string& url);

}  // namespace wh
