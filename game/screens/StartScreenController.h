// The start screen: its play button starts the match.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

class StartScreenController : public wh::Behaviour<StartScreenController> {
 public:
  static constexpr const char* kTypeName = "StartScreenController";
  static void Describe(wh::TypeBuilder<StartScreenController>& t);

  // "Play" loads the match scene.
  void OnBtnClick(const std::string& name);
};
