// The More Games panel: slides in when shown, opens the link its button carries, and slides out
// on Back.
#pragma once
#include <string>

#include "game/ui/Panel.h"

class MoreGamesManager : public Panel<MoreGamesManager> {
 public:
  static constexpr const char* kTypeName = "MoreGamesManager";
  static void Describe(wh::TypeBuilder<MoreGamesManager>& t);
  static constexpr float enteryTime = 1.0f, overShoot = 0.05f, period = 0.5f;

  void OpenURL(const std::string& str);
  void OnBackBtnClick();
};
