// The shop's failure notice, shown by a purchase refused for too few stars.
#pragma once
#include "game/economy/NoticePanel.h"

class FailedBuy : public NoticePanel<FailedBuy> {
 public:
  static constexpr const char* kTypeName = "FailedBuy";
  static void Describe(wh::TypeBuilder<FailedBuy>& t);

  static constexpr wh::StepHandle<FailedBuy> kHideAfterHold{
      "HideAfterHold", static_cast<wh::Routine (FailedBuy::*)()>(&FailedBuy::HideAfterHold)};
};
