// The match's paged how-to-play screen. Its pages and the page count belong to the match flow
// (MenuManager::IKnowButton); this controller only turns a button press into a page turn.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

class HowToPlayPagesController : public wh::Behaviour<HowToPlayPagesController> {
 public:
  static constexpr const char* kTypeName = "HowToPlayPagesController";
  static void Describe(wh::TypeBuilder<HowToPlayPagesController>& t);

  // "IKnow" on any page: the next page, or the screen closes after the last.
  void OnBtnClick(const std::string& name);
};
