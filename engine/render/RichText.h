// The rich-text subset the UI texts use: <b>...</b> for the bold face and
// <color=#RRGGBB>...</color> (or #RGB) for a colour; tags nest. Anything else that looks like a
// tag (unknown names, bad colours, a '<' with no '>') is kept as plain text, so a stray '<' in a
// player-facing string shows up instead of swallowing the rest of it.
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

struct TextRun {
  std::string text;  // UTF-8, may contain '\n'
  bool bold = false;
  std::optional<glm::vec3> colour;  // none: the text style's colour

  bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs of one style each; neighbouring runs always differ in style and no
// run is empty. Closing a tag that is open but not innermost closes that tag (the others stay
// open); a closing tag with nothing to close is plain text; tags left open run to the end.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace wh
