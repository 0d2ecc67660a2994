// The game's palette, shared by the sprites and the scene builders.
#pragma once
#include <glm/glm.hpp>

namespace kit {

inline constexpr glm::vec4 kInk{0.20f, 0.13f, 0.36f, 1.0f};  // dark purple text
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPanel{1.0f, 0.97f, 0.92f, 1.0f};         // cream
inline constexpr glm::vec4 kPanelBorder{0.47f, 0.29f, 0.71f, 1.0f};  // purple
inline constexpr glm::vec4 kBar{0.36f, 0.22f, 0.58f, 0.96f};         // HUD bars
inline constexpr glm::vec4 kGreen{0.30f, 0.78f, 0.36f, 1.0f};
inline constexpr glm::vec4 kOrange{1.0f, 0.60f, 0.16f, 1.0f};
inline constexpr glm::vec4 kBlue{0.24f, 0.58f, 0.95f, 1.0f};
inline constexpr glm::vec4 kRed{0.92f, 0.30f, 0.32f, 1.0f};

}  // namespace kit
