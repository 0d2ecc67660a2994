// Hover highlight and selection: the copy under the pointer is enlarged and outlined while it
// is pointed at; a release over it makes it the selection, which is never highlighted.
// A tap reaches the copy before this component's tick, and the tapped copy's collider is off by
// then, so the tap handler reports the copy here: the ray alone would find the one behind it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace wh {
class PhysicsSystem;
class TweenSystem;
}  // namespace wh
#include "game/match/CopyRules.h"

class OutlineSelection : public wh::Behaviour<OutlineSelection> {
 public:
  static constexpr const char* kTypeName = "OutlineSelection";
  static void Describe(wh::TypeBuilder<OutlineSelection>& t);

  static OutlineSelection* instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The tap handler took `copy` into the bar on this frame: the release was over it.
  void Tapped(wh::GameObject& copy);

  wh::GameObject* highlighted() const { return highlight.get(); }
  wh::GameObject* selected() const { return selection.get(); }
  // How many times the pointer's UI walk and ray cast have been made, for tests and benchmarks.
  std::uint64_t hoverTests() const { return hoverTests_; }
  // A frame whose pointer, camera and heap are those of the last test reuses its answer; a UI
  // that changes while none of them move (nothing tweening) is seen within this many frames.
  static constexpr int kHoverRefreshFrames = 10;

 private:
  // What the pointer is over: the UI, or else what the camera's ray through it hits.
  struct Hover {
    bool overUi = false;
    std::optional<wh::RaycastHit> hit;
  };
  const Hover& HoverNow();
  static void SetOutline(wh::GameObject* o, bool on);
  wh::Ref<wh::GameObject> highlight;
  wh::Ref<wh::GameObject> selection;
  std::optional<wh::RaycastHit> raycastHit;
  wh::Ref<wh::GameObject> tapped_;
  std::int64_t tappedFrame_ = -1;
  std::vector<std::string> collectables{copyrules::kLetterTag, copyrules::kItemTag};

  // What the main camera's ray through a point depends on.
  struct HoverView {
    const wh::Camera* camera = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.0f, nearClip = 0.0f;
    glm::ivec4 viewport{0};
    bool operator==(const HoverView&) const = default;
  };
  // The last hover test and what it was made for.
  Hover hover_;
  bool hoverValid_ = false;
  glm::vec2 hoverPointer_{0.0f};
  HoverView hoverView_;
  std::uint64_t hoverPhysics_ = 0;
  std::int64_t hoverFrame_ = 0;
  std::uint64_t hoverTests_ = 0;
  // The world's systems, looked up once.
  wh::InputSystem* input_ = nullptr;
  const wh::PhysicsSystem* physics_ = nullptr;
  const wh::TweenSystem* tweens_ = nullptr;
};
