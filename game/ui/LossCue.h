// The two seconds between a loss and the lose pop-up: the heap dims, a banner says what ended
// the level ("BAR FULL" or "TIME'S UP"), the bar shakes once and its slots flash red. It also
// words the lose pop-up for that cause. A continue takes it all back.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"

namespace wh {
class Text;
class UiImage;
}  // namespace wh

class LossCue : public wh::Behaviour<LossCue> {
 public:
  static constexpr const char* kTypeName = "LossCue";
  static void Describe(wh::TypeBuilder<LossCue>& t);

  enum class Cause { None, BarFull, TimeOut };

  wh::Ref<wh::UiImage> dim;        // over the tray, under the HUD
  wh::Ref<wh::GameObject> banner;  // shown until the pop-up arrives
  wh::Ref<wh::Text> bannerText;
  wh::Ref<wh::GameObject> popup;  // the lose pop-up
  wh::Ref<wh::Text> popupTitle, popupMessage;

  static constexpr float kDimAlpha = 0.45f, kDimIn = 0.4f;
  static constexpr float kShakeTime = 0.4f, kShakeAmplitude = 0.12f, kFlashRate = 12.0f;
  static constexpr glm::vec4 kFlashColour{1.0f, 0.25f, 0.25f, 1.0f};

  Cause cause() const { return cause_; }
  static const char* BannerFor(Cause c);
  static const char* TitleFor(Cause c);
  static const char* MessageFor(Cause c);

  void Start() override;
  void Update() override;

 private:
  void Begin(Cause c);
  void End();
  void Animate(float dt);

  Cause cause_ = Cause::None;
  float elapsed_ = 0.0f;
  wh::Ref<wh::GameObject> bar_;
  glm::vec3 barRest_{0.0f};
};
