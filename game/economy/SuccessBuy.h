// The shop's success notice, shown by a purchase that went through.
#pragma once
#include "game/economy/NoticePanel.h"

class SuccessBuy : public NoticePanel<SuccessBuy> {
 public:
  static constexpr const char* kTypeName = "SuccessBuy";
  static void Describe(wh::TypeBuilder<SuccessBuy>& t);

  static constexpr wh::StepHandle<SuccessBuy> kHideAfterHold{
      "HideAfterHold", static_cast<wh::Routine (SuccessBuy::*)()>(&SuccessBuy::HideAfterHold)};
};
