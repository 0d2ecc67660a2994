// Hover highlight and selection: the copy under the pointer is enlarged and outlined while it
// is pointed at; a release over it makes it the selection, which is never highlighted.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/match/CopyRules.h"

class OutlineSelection : public wh::Behaviour<OutlineSelection> {
 public:
  static constexpr const char* kTypeName = "OutlineSelection";
  static void Describe(wh::TypeBuilder<OutlineSelection>& t);

  void Update() override;

  wh::GameObject* highlighted() const { return highlight.get(); }
  wh::GameObject* selected() const { return selection.get(); }

 private:
  static void SetOutline(wh::GameObject* o, bool on);
  wh::Ref<wh::GameObject> highlight;
  wh::Ref<wh::GameObject> selection;
  std::optional<wh::RaycastHit> raycastHit;
  std::vector<std::string> collectables{copyrules::kLetterTag, copyrules::kItemTag};
};
