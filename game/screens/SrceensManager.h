// Holds the menu's two result panels for whoever needs them; the first one woken is the live one.
#pragma once
#include "engine/core/GameObject.h"

class SrceensManager : public wh::Behaviour<SrceensManager> {
 public:
  static constexpr const char* kTypeName = "SrceensManager";
  static void Describe(wh::TypeBuilder<SrceensManager>& t);

  static SrceensManager* instance;
  wh::Ref<wh::GameObject> Success;
  wh::Ref<wh::GameObject> Failed;

  void Start() override;
  void OnDestroy() override;
};
