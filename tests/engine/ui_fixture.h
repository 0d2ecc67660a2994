// A world with a UI system and one canvas shown in a letterboxed viewport that is not 1:1 with
// the window, so that every test also goes through the screen-to-canvas mapping.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wh::test {

struct UiFixture {
  World world;
  UiSystem* ui = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  UiFixture() {
    ui = world.AddSystem(std::make_unique<UiSystem>(world));
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    // A 740 x 1000 window showing the canvas at half size with bars around it.
    ui->SetViewport(100.0f, 20.0f, 540.0f, 960.0f);
  }

  // A UI object anchored at its parent's centre with its pivot at `centre` (parent units).
  GameObject* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, GameObject* parent = nullptr,
                  bool withImage = true) {
    GameObject* o = world.CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(centre);
    if (withImage) o->AddComponent<UiImage>();
    return o;
  }

  // A button whose clicks append its name to `clicks`.
  Button* MakeButton(const std::string& name, glm::vec2 centre, glm::vec2 size,
                     std::vector<std::string>* clicks, GameObject* parent = nullptr) {
    auto* b = Box(name, centre, size, parent)->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks](const std::string& n) { clicks->push_back(n); }, name);
    return b;
  }

  glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  void Down(glm::vec2 p) { ui->PointerDown(Screen(p)); }
  void Move(glm::vec2 p) { ui->PointerMove(Screen(p)); }
  void Up(glm::vec2 p) { ui->PointerUp(Screen(p)); }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  GameObject* Hit(glm::vec2 p) const { return ui->HitTest(Screen(p)); }
};

}  // namespace wh::test
