/*
 * Chooses by cumulative weight with one random draw, and draws again only when a zero-chance piece
 * came up.
 */
#include "engine/wheel/WheelPick.h"

#include <cmath>

namespace wh {

int PickPiece(const std::vector<float>& chances, Random& random) {
  if (chances.empty()) return 0;
  double total = 0.0;
  for (float c : chances) total += c;
  // Random::Value includes 1; the rule wants u below 1, so 1 is folded back to 0.
  double u = random.Value();
  if (u >= 1.0) u = 0.0;
  const double r = u * total;
  int landed = 0;
  double cumulative = 0.0;
  for (int i = 0; i < static_cast<int>(chances.size()); ++i) {
    cumulative += chances[i];
    // With chances 0, 3, 1 and u = 0.5, r is 2 and the sums 0, 3 stop at piece 1.
    if (cumulative >= r) {
      landed = i;
      break;
    }
  }
  if (chances[landed] != 0.0f) return landed;
  std::vector<int> live;
  for (int i = 0; i < static_cast<int>(chances.size()); ++i)
    if (chances[i] != 0.0f) live.push_back(i);
  // All chances are zero, so piece 0 stands.
  if (live.empty()) return landed;
  return live[random.Range(0, static_cast<int>(live.size()))];
}

}  // namespace wh
