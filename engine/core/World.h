// The world: the engine's services object. It owns every scene object, the registered scenes,
// time, the random source, timed routines, invokes and the engine systems, and runs a frame.
//
// One frame (Tick):
//   1. time advances (game time = real step x time scale)
//   2. fixed physics steps for the game time that has passed (systems' FixedStep)
//   3. systems' PreUpdate (input: taps and UI pointer events reach components here)
//   4. Start for components that have not started, then Update, in creation order
//   5. due invokes, then routines resume
//   6. systems' PostUpdate (tweens), then LateUpdate
//   7. end of frame: deferred destroys, a requested scene load, systems' EndOfFrame
// A hook that throws is reported and its component disabled (ComponentFault.h); the frame goes on.
#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace wh {

struct SceneDef {
  int index = 0;
  std::string name;
  std::function<void(World&)> build;
};

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that runs on this thread (there is one per process in the game; tests make many).
  static World* Current();

  Time time;
  Random random;

  // --- objects --------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; handles read null from then on.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Clones `original` with its children and components (their current state). Handles inside
  // the copied hierarchy are remapped to the copy; handles outside it are kept.
  GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

  GameObject* FindById(std::uint64_t id) const;
  GameObject* FindByPath(std::string_view path) const;  // "Root/Child/Leaf"
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;  // includes inactive
  std::vector<GameObject*> FindByName(std::string_view name) const;  // includes inactive
  std::vector<GameObject*> Roots() const;  // persistent roots first, then the scene's
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = true) const;
  template <class T>
  T* FindComponent() const;
  // Calls f(T&) for each live component that is T (only active and enabled ones unless
  // includeInactive), class by class rather than in creation order, without making a list:
  // for what the frame does to a few components of one kind every time.
  template <class T, class F>
  void ForEachComponent(bool includeInactive, F&& f) const;
  // The classes of the live components that are T, where T may also be an interface that is no
  // component (the UI's Graphic): a walk that asks this of many components compares classes
  // instead of casting each one. Worked out again only when a class gets its first live component.
  template <class T>
  const std::vector<const TypeInfo*>& ClassesOf() const {
    BucketsOf<T>();
    return matches_[std::type_index(typeid(T))].types;
  }

  // The scene's holder of templates: an inactive root whose children are templates.
  GameObject* TemplateHolder();

  // --- scenes ---------------------------------------------------------------------------
  void RegisterScene(SceneDef def);
  bool HasScene(int index) const;
  std::optional<int> SceneIndexByName(std::string_view name) const;
  // Loads at the end of the current frame. Returns false for an unknown scene.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  // Builds a scene right away (host start-up and tests).
  void LoadSceneNow(int index);
  int activeSceneIndex() const { return activeScene_; }
  const std::string& activeSceneName() const { return activeSceneName_; }
  bool loadPending() const { return pendingLoad_.has_value(); }
  std::int64_t sceneLoadCount() const { return sceneLoads_; }

  // --- systems --------------------------------------------------------------------------
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  // Systems are asked for on hot paths (every input query, every tween): the answer per class is
  // kept, since systems are only ever added.
  template <class T>
  T* GetSystem() const {
    auto [it, fresh] = systemCache_.try_emplace(std::type_index(typeid(T)), nullptr);
    if (fresh || !it->second) {
      for (auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) {
          it->second = t;
          break;
        }
    }
    return static_cast<T*>(it->second);
  }

  // --- frame ----------------------------------------------------------------------------
  void Tick(float realDelta);
  // The window's lifecycle, passed to the window hooks of every active and enabled component
  // (see Component.h). Components that a hook creates or activates hear from the next event on.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  bool building() const { return building_; }
  // Counts every change of any transform's placement or parent (see Transform::ChangedSince).
  std::uint64_t placementClock() const { return placementClock_; }

  // --- routines and invokes (used by Component) ------------------------------------------
  int StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component* owner, int id);
  void StopRoutines(Component* owner);
  int RoutineCount(const Component* owner) const;
  // A routine threw: reported like any other hook of the component that is running it.
  void RoutineFailed(std::exception_ptr error);
  void AddInvoke(Component* owner, const InvokableInfo* what, float delay);
  void CancelInvokes(Component* owner, std::string_view name);  // empty name: all
  bool IsInvoking(const Component* owner, std::string_view name) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;
    int id;
    std::int64_t lastFrame;
    bool dead;
  };
  struct InvokeEntry {
    Ref<Component> owner;
    const InvokableInfo* what;
    double at;
    std::uint64_t seq;
  };

  void RegisterComponent(Component* c);
  void Activate(GameObject* root, bool nowActive);
  void AwakeAndEnable(Component* c);
  void DisableComponent(Component* c);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void FlushDestroys();
  void DoSceneLoad(int index);
  void ResumeRoutines();
  void RunInvokes();
  bool RoutineDue(Routine::Handle h) const;
  void StepRoutine(Routine::Handle h);
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::uint64_t, GameObject*> byId_;
  std::vector<Component*> components_;  // creation order
  // Those with a Start, Update or LateUpdate that have not started yet; those with an Update;
  // those with a LateUpdate: each in creation order.
  std::vector<Component*> unstarted_, updating_, lateUpdating_;
  // Most entries of those lists sit under inactive objects (every template's components), and a
  // settled scene changes nothing from one frame to the next: each pass keeps the positions of
  // the entries that could run, worked out again only after something was switched on or off,
  // added, started or removed (activity_ moved on).
  struct DueList {
    std::uint64_t seen = ~0ull;
    std::vector<std::uint32_t> at;
  };
  DueList dueStart_, dueUpdate_, dueLate_;
  std::uint64_t activity_ = 0;
  std::uint64_t placementClock_ = 0;
  void NoteActivity() { ++activity_; }
  // Component::isActiveAndEnabled, without a call, for the passes.
  static bool Runnable(const Component* c) {
    return c->owner_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_;
  }
  template <class Call>
  void RunPass(std::vector<Component*>& list, DueList& due, bool unstartedOnly, Call&& call);
  // The same components by exact class, each list in creation order, so that a search for one
  // kind walks only the classes that are (or derive from) it instead of every component.
  struct Bucket {
    std::vector<Component*> items;
  };
  std::unordered_map<const TypeInfo*, Bucket> byType_;
  std::uint64_t typesSeen_ = 0;  // bumped when a class gets its first live component
  struct Matches {
    std::uint64_t seen = ~0ull;
    std::vector<const Bucket*> buckets;
    std::vector<const TypeInfo*> types;  // the buckets' classes
  };
  mutable std::unordered_map<std::type_index, Matches> matches_;
  template <class T>
  const std::vector<const Bucket*>& BucketsOf() const;
  std::vector<std::unique_ptr<System>> systems_;
  mutable std::unordered_map<std::type_index, System*> systemCache_;
  std::vector<SceneDef> scenes_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<GameObject*> builtDuringLoad_;
  GameObject* templateHolder_ = nullptr;
  std::optional<int> pendingLoad_;
  int activeScene_ = -1;
  std::string activeSceneName_;
  std::int64_t sceneLoads_ = 0;
  std::uint64_t nextObjectId_ = 1;
  std::uint64_t nextComponentOrder_ = 1;
  std::uint64_t nextInvokeSeq_ = 1;
  int nextRoutineId_ = 1;
  double fixedAccumulator_ = 0.0;
  bool building_ = false;
  bool needsCompact_ = false;
  Component* routineOwner_ = nullptr;  // whose routine is running now
  World* previousCurrent_ = nullptr;
};

template <class T>
const std::vector<const World::Bucket*>& World::BucketsOf() const {
  Matches& m = matches_[std::type_index(typeid(T))];
  if (m.seen != typesSeen_) {
    m.seen = typesSeen_;
    m.buckets.clear();
    m.types.clear();
    for (const auto& [type, bucket] : byType_)
      if (!bucket.items.empty() && dynamic_cast<T*>(bucket.items.front())) {
        m.buckets.push_back(&bucket);
        m.types.push_back(type);
      }
  }
  return m.buckets;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
  std::vector<Component*> found;
  const auto& buckets = BucketsOf<T>();
  for (const Bucket* b : buckets)
    for (Component* c : b->items)
      if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) found.push_back(c);
  if (buckets.size() > 1)
    std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
  return out;
}

template <class T, class F>
void World::ForEachComponent(bool includeInactive, F&& f) const {
  for (const Bucket* b : BucketsOf<T>())
    for (Component* c : b->items)
      if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) f(*static_cast<T*>(c));
}

template <class T>
T* World::FindComponent() const {
  T* best = nullptr;
  std::uint64_t order = 0;
  for (const Bucket* b : BucketsOf<T>())
    for (Component* c : b->items)
      if (!c->destroyed_ && c->isActiveAndEnabled()) {
        if (!best || c->order_ < order) best = dynamic_cast<T*>(c), order = c->order_;
        break;
      }
  return best;
}

}  // namespace wh
