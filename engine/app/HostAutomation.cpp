/*
 * Fills a table of callbacks through which an automation driver acts on a running host. Each
 * lambda keeps a reference to the host or a pointer to the window, so both must outlive the
 * returned hooks. The first group needs only the host's input, audio and UI systems; the second is
 * set only when there is a window and stays empty otherwise.
 */
#include "engine/app/HostAutomation.h"

#include "engine/app/WindowHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wh {

std::optional<glm::vec2> ScreenPointOf(Host& host, GameObject* object) {
  if (!object) return std::nullopt;
  // A RectTransform with no canvas above it falls through to the camera and is placed by its world
  // position.
  if (auto* rt = object->GetComponent<RectTransform>()) {
    if (Canvas* canvas = Canvas::RootOf(*object)) return canvas->CanvasToScreen(rt->WorldCenter());
  }
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(object->transform().position());
}

AutomationHooks MakeHostHooks(Host& host, WindowHost* window) {
  AutomationHooks h;
  h.headless = window == nullptr;
  h.screenOf = [&host](GameObject* o) { return ScreenPointOf(host, o); };
  h.tapAt = [&host](glm::vec2 screen, bool doTap) -> Json {
    // Probed before the tap, so the answer is what lay under the point beforehand, not something
    // the tap brought up. Nothing there gives a JSON null.
    GameObject* hit = host.input().Probe(screen);
    if (doTap) {
      // A finger: it comes down, rests, and lifts at the same spot.
      host.input().PointerMove(screen);
      host.input().PointerDown(screen);
      host.input().PointerUp(screen);
    }
    return hit ? DescribeObjectForJson(hit) : Json(nullptr);
  };
  h.moveTo = [&host](glm::vec2 screen) { host.input().PointerMove(screen); };
  // The sounds of a run are the tagged one-shots in the audio layer's record; its play numbers
  // are the cursor.
  h.sounds = [&host](std::size_t since, std::size_t* next) {
    // The audio system's count is 64 bits wide and may not be the same type as size_t, so it goes
    // through a local instead of passing `next` straight on.
    std::uint64_t n = 0;
    std::vector<int> tags = host.audio().OneShotTagsSince(since, &n);
    *next = static_cast<std::size_t>(n);
    return tags;
  };
  h.click = [&host](GameObject* o) -> std::string {
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return "that object has no Button";
    return host.ui().ProgrammaticClick(b);
  };
  if (window) {
    // A relative path means the data folder, not wherever the game happened to be started.
    h.screenshot = [window, &host](const std::string& path) -> std::string {
      const std::filesystem::path given(path);
      // With a data folder of /d, "a.png" is written to /d/a.png, while "/tmp/a.png" is used as
      // given.
      const std::filesystem::path file = given.is_absolute() ? given : host.dataDir() / given;
      std::string error;
      return window->Screenshot(file, &error) ? std::string() : error;
    };
    // Frames asked for here advance by the fixed step from the options, not by the time that
    // really passed.
    h.runFrames = [window, &host](int frames) { window->Advance(frames, host.options().dt); };
    h.frameStats = [window](int count) -> Json {
      Json frames = Json::array();
      for (const FrameRecord& f : window->frameStats().Last(count))
        frames.push_back({{"end", f.endSeconds},
                          {"cpuMs", f.cpuMs},
                          {"swapMs", f.swapMs},
                          {"drawCalls", f.drawCalls},
                          {"triangles", f.triangles},
                          {"shadowRedrawn", f.shadowRedrawn}});
      // "drawn" counts frames since the start, so it can exceed the length of "frames", which the
      // ring's size and `count` both limit.
      return Json{{"ok", true},
                  {"frames", std::move(frames)},
                  {"drawn", window->frameStats().frames()},
                  {"firstFrame", window->frameStats().firstFrameSeconds()},
                  {"shadowRedraws", window->renderer().ShadowRedraws()},
                  {"antialiasing", AntialiasingName(window->antialiasing())},
                  {"swapInterval", window->swapInterval()},
                  {"renderer", window->glRenderer()}};
    };
  }
  return h;
}

}  // namespace wh
