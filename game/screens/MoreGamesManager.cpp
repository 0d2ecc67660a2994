/*
 * Both handlers begin with ClickOpen; following the link leaves the panel in place, and
 * OnBackBtnClick is the one that slides it out.
 */
#include "game/screens/MoreGamesManager.h"

#include "engine/system/OpenUrl.h"
#include "game/state/SoundManager.h"

void MoreGamesManager::Describe(wh::TypeBuilder<MoreGamesManager>& t) {
  DescribePanel(t);
  t.Method("OpenURL", &MoreGamesManager::OpenURL).Method("OnBackBtnClick", &MoreGamesManager::OnBackBtnClick);
}

void MoreGamesManager::OpenURL(const std::string& str) {
  ClickOpen();
  wh::OpenUrl(str);
}

void MoreGamesManager::OnBackBtnClick() {
  ClickOpen();
  PopOut();
}
