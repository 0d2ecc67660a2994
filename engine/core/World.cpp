/*
 * Owns the scene's objects and drives their components through creation, frames, scene changes and
 * destruction. Tick advances the clocks, then runs fixed steps, Start, Update, invokes, routines
 * and LateUpdate, and only after those carries out queued destroys and a requested scene load.
 * Destruction has two stages: DestroyNow and DestroyComponentNow run the hooks and mark things
 * dead, and Compact later frees the memory, so raw pointers and list positions hold while hooks
 * run. Instantiate and DoSceneLoad set building_ to hold back Awake and OnEnable until a whole
 * hierarchy or scene exists. Passes reuse lists of runnable components until activity_ changes.
 */
#include "engine/core/World.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentFault.h"
#include "engine/core/Log.h"

namespace wh {

namespace {
// One per thread, so worlds ticking on different threads do not see each other as current.
thread_local World* g_current = nullptr;
// Slack for sums of frame times that land a hair short: in doubles, ten additions of 0.1 give
// slightly less than 1.0, yet something due at 1.0 still counts as due.
constexpr double kTimeEpsilon = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The new world becomes current at once; the one it displaced is remembered so that the destructor
// can put it back.
World::World(std::uint64_t seed) : random(seed) {
  previousCurrent_ = g_current;
  g_current = this;
}

World::~World() {
  // Tear down like a final unload: every component gets its OnDisable and OnDestroy.
  building_ = false;
  for (auto& s : systems_) s->SceneUnloading(*this);
  // The roots are gathered before any is destroyed, because a hook may create objects and so
  // reallocate objects_.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  // Routine frames go before the objects, so that destructors of a routine's locals can still
  // reach them. The systems go last for the same reason.
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  objects_.clear();
  systems_.clear();
  // If another world has become current meanwhile, it is left in place.
  if (g_current == this) g_current = previousCurrent_;
}

World* World::Current() { return g_current; }

// --- objects -------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = obj.get();
  raw->id_ = nextObjectId_++;
  byId_[raw->id_] = raw;
  objects_.push_back(std::move(obj));
  // The links are written directly: a new object has no world placement to preserve, so SetParent
  // has nothing to work out.
  if (parent) {
    raw->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&raw->transform_);
  }
  // This has to follow the linking, since the answer depends on the ancestors as well as on the
  // object's own flag.
  raw->RefreshActiveInHierarchy();
  // DoSceneLoad wakes the objects on this list, in this order, once the builder has returned.
  if (building_) builtDuringLoad_.push_back(raw);
  return raw;
}

void World::RegisterComponent(Component* c) {
  c->order_ = nextComponentOrder_++;
  components_.push_back(c);
  NoteActivity();
  // The hooks a class reports decide which lists it joins; one that reports none is still owned
  // and findable, but no frame pass visits it.
  const unsigned hooks = c->Hooks();
  if (hooks != 0) unstarted_.push_back(c);
  if (hooks & Component::kUpdateHook) updating_.push_back(c);
  if (hooks & Component::kLateUpdateHook) lateUpdating_.push_back(c);
  Bucket& b = byType_[&c->Type()];
  if (b.items.empty()) ++typesSeen_;
  b.items.push_back(c);
}

// Only queues the object: it lives on until FlushDestroys, though the searches by tag, name and
// root already skip it. Null and repeated requests are ignored.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // The same component may be queued twice; the second entry finds destroyed_ set in
  // DestroyComponentNow and does nothing.
  componentDestroyQueue_.push_back(component);
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
  // The template's world placement is passed on, so the copy appears where the template is, even
  // under a different parent.
  return Instantiate(original, original->transform().position(), original->transform().rotation(), parent);
}

// Copies a hierarchy in two passes: first the objects and a control block for each component, then
// the components themselves. A handle to a component that is cloned later can therefore already be
// pointed at its copy.
GameObject* World::Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
  if (!original) throw std::invalid_argument("Instantiate: the template is null");
  // Pre-order list of the template's hierarchy.
  std::vector<const GameObject*> src;
  std::vector<const GameObject*> stack{original};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    src.push_back(o);
    const auto& ch = o->transform().children();
    // Children are pushed in reverse so that they pop in sibling order: for A, B the stack
    // receives B, then A, and A is visited first. Parents also precede their children, which the
    // objMap lookup below relies on.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }

  // New objects first, and new control blocks for every component, so that any handle into the
  // hierarchy can be remapped while components are copied.
  detail::RemapTable remap;
  std::vector<GameObject*> dst;
  dst.reserve(src.size());
  std::unordered_map<const GameObject*, GameObject*> objMap;
  const bool wasBuilding = building_;
  building_ = true;  // no lifecycle until the whole copy exists
  for (const GameObject* o : src) {
    GameObject* parentCopy = o == original ? nullptr : objMap.at(&o->transform().parent()->gameObject());
    GameObject* c = CreateObject(o->name, parentCopy);
    // CreateObject listed the copy because building_ is set. Outside a real load it is taken off
    // again, as this function wakes the copies itself at the end.
    if (!wasBuilding) builtDuringLoad_.pop_back();
    c->tag = o->tag;
    c->active_ = o->active_;
    c->transform_.localPosition_ = o->transform_.localPosition_;
    c->transform_.localRotation_ = o->transform_.localRotation_;
    c->transform_.localScale_ = o->transform_.localScale_;
    objMap[o] = c;
    dst.push_back(c);
    remap[o->block_.get()] = c->block_;
    for (auto& comp : o->components_) {
      auto block = std::make_shared<RefBlock>();
      remap[comp->block_.get()] = block;
    }
  }
  std::vector<Component*> created;
  {
    detail::g_remap = &remap;
    // Clears the pointer even when cloning throws; it refers to a local table that is about to
    // disappear.
    struct Reset {
      ~Reset() { detail::g_remap = nullptr; }
    } reset;
    for (size_t i = 0; i < src.size(); ++i) {
      for (auto& comp : src[i]->components_) {
        if (comp->destroyed_) continue;
        std::unique_ptr<Component> copy = comp->CloneComponent();
        // The copy takes the block reserved for it in the first pass, the same one that remapped
        // handles in other copies share.
        copy->block_ = remap.at(comp->block_.get());
        Component* raw = copy.get();
        dst[i]->Attach(std::move(copy));
        created.push_back(raw);
      }
    }
  }
  building_ = wasBuilding;

  GameObject* root = dst.front();
  root->RefreshActiveInHierarchy();  // the copies' own flags were set after they were made
  // Parenting comes before placement, because position and rotation are world values that must be
  // resolved against the new parent. Scale stays local: a template of scale 2 under a parent of
  // world scale 3 ends up at 6.
  if (parent) root->transform_.SetParent(&parent->transform_, false);
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  // During a load the copies stay asleep here and are woken by DoSceneLoad with the rest of the
  // scene.
  if (!building_) {
    for (GameObject* o : dst) {
      if (!o->activeInHierarchy()) continue;
      for (auto& c : o->components_) AwakeAndEnable(c.get());
    }
  }
  return root;
}

GameObject* World::FindById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

GameObject* World::FindByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  // For "UI/Panel/Title" the root name is "UI" and the rest, "Panel/Title", is searched below it.
  // Several roots may share a name, so the search goes on to the next when the rest is not found
  // under one.
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* r : Roots()) {
    if (r->name != rootName) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && !o->destroyPending_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::FindByName(std::string_view name) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->name == name && !o->destroyPending_) out.push_back(o.get());
  return out;
}

// Persistent roots come first, then scene roots, each group in creation order. Objects awaiting
// destruction are left out.
std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> persistent, scene;
  for (auto& o : objects_) {
    if (o->transform().parent() || o->destroyPending_) continue;
    (o->persistent_ ? persistent : scene).push_back(o.get());
  }
  persistent.insert(persistent.end(), scene.begin(), scene.end());
  return persistent;
}

GameObject* World::TemplateHolder() {
  if (!templateHolder_) {
    templateHolder_ = CreateObject("Templates");
    // An inactive holder makes everything parented under it inactive in the hierarchy, so
    // templates stored there get no Awake. DestroyNow clears the pointer, and the next call then
    // makes a new holder.
    templateHolder_->active_ = false;
    templateHolder_->RefreshActiveInHierarchy();
    templateHolder_->isTemplateHolder_ = true;
  }
  return templateHolder_;
}

// --- lifecycle -----------------------------------------------------------------------------

void World::AwakeAndEnable(Component* c) {
  if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  if (!c->awoken_) {
    // The flag is set before the hook runs, so a hook that switches its own object off and on does
    // not cause a second Awake. A disabled component still gets Awake; only OnEnable waits for
    // enabled_.
    c->awoken_ = true;
    ComponentFault::Run(*c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed the component or switched its object off, in which case OnEnable
    // must not follow.
    if (c->destroyed_ || c->owner_->destroyPending_ || !c->owner_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    ComponentFault::Run(*c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::DisableComponent(Component* c) {
  // OnDisable is sent only to balance an earlier OnEnable, so a component that was never enabled
  // hears nothing.
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    ComponentFault::Run(*c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void World::Activate(GameObject* root, bool nowActive) {
  // Pre-order over the part of the hierarchy whose own flags let the change through.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A descendant with its own flag off was inactive before and stays so; its whole subtree is
    // skipped.
    if (o != root && !o->active_) continue;
    order.push_back(o);
    const auto& ch = o->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : order) {
    // Work on a snapshot: a hook may add components.
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (nowActive) {
        if (!o->activeInHierarchy()) break;  // a hook switched it off again
        AwakeAndEnable(c);
      } else {
        if (o->activeInHierarchy()) break;
        DisableComponent(c);
        // Deactivation ends routines for good: they do not resume on reactivation. Pending invokes
        // are left alone and still fire on an inactive object.
        StopRoutines(c);
      }
    }
  }
}

// The hooks run while the component still counts as alive, so handles to it work inside OnDisable
// and OnDestroy. OnDestroy goes only to a component that had its Awake. Its entries in the pass
// lists remain until Compact.
void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  DisableComponent(c);
  StopRoutines(c);
  CancelInvokes(c, {});
  if (c->awoken_) ComponentFault::Run(*c, "OnDestroy", [c] { c->OnDestroy(); });
  c->destroyed_ = true;
  c->block_->alive = false;
  needsCompact_ = true;
  NoteActivity();
}

void World::DestroyNow(GameObject* object) {
  // Children first go inactive with their parent, then everything is destroyed.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Parents come before children, but siblings are visited last to first, as they are pushed in
    // forward order here.
    for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
  }
  for (GameObject* o : order) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) DestroyComponentNow(c.get());
  }
  // Only the top object is unlinked, so the surviving parent keeps no pointer to it; links inside
  // the doomed hierarchy do not matter, as it goes as a whole.
  object->transform_.DetachFromParent();
  for (GameObject* o : order) {
    // Object handles die in a second loop, so an OnDestroy hook can still reach the other objects
    // of the hierarchy.
    o->block_->alive = false;
    byId_.erase(o->id_);
    if (o == templateHolder_) templateHolder_ = nullptr;
  }
  needsCompact_ = true;
}

void World::FlushDestroys() {
  // Destroys requested by OnDestroy hooks are carried out in the same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queues are emptied into locals first, because hooks run below may append to them; the
    // outer loop picks those additions up.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) DestroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    // An object queued along with its ancestor may already have gone with it. Its memory is still
    // there until Compact, so the flag can be read.
    for (GameObject* o : objs)
      if (o->block_->alive) DestroyNow(o);
  }
}

// Frees what was marked dead. The lists of raw pointers are cleaned before the owning pointers are
// released, since their filters read destroyed_ from the components. It must not run while a pass
// is walking those lists.
void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  NoteActivity();  // the passes' lists close up
  components_.erase(
      std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
      components_.end());
  for (auto* list : {&unstarted_, &updating_, &lateUpdating_})
    list->erase(std::remove_if(list->begin(), list->end(), [](Component* c) { return c->destroyed_; }), list->end());
  for (auto& [type, b] : byType_)
    b.items.erase(std::remove_if(b.items.begin(), b.items.end(), [](Component* c) { return c->destroyed_; }),
                  b.items.end());
  for (auto& o : objects_) {
    // A dead object takes its components with it when it is erased below, so only survivors need
    // theirs filtered.
    if (!o->block_->alive) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
             cs.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return !o->block_->alive; }),
                 objects_.end());
}

// --- scenes --------------------------------------------------------------------------------

void World::RegisterScene(SceneDef def) {
  // Index and name must each be unique, since a scene can be loaded by either.
  for (auto& s : scenes_)
    if (s.index == def.index || s.name == def.name)
      throw RegistrationError("scene " + std::to_string(def.index) + " '" + def.name + "' is registered twice");
  scenes_.push_back(std::move(def));
}

bool World::HasScene(int index) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneDef& s) { return s.index == index; });
}

std::optional<int> World::SceneIndexByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name) return s.index;
  return std::nullopt;
}

bool World::LoadScene(int index) {
  if (!HasScene(index)) {
    Log("Scene " + std::to_string(index) + " is not registered; load ignored");
    return false;
  }
  // Only records the request; Tick performs it at the end of the frame. A later request in the
  // same frame replaces this one.
  pendingLoad_ = index;
  return true;
}

bool World::LoadScene(std::string_view name) {
  auto idx = SceneIndexByName(name);
  if (!idx) {
    Log("Scene '" + std::string(name) + "' is not registered; load ignored");
    return false;
  }
  pendingLoad_ = *idx;
  return true;
}

// Call it between frames: the old scene's objects are freed before it returns, so a hook running
// on one of them would come back to a deleted component.
void World::LoadSceneNow(int index) {
  if (!HasScene(index)) throw std::invalid_argument("scene " + std::to_string(index) + " is not registered");
  DoSceneLoad(index);
}

void World::DoSceneLoad(int index) {
  const SceneDef* def = nullptr;
  for (auto& s : scenes_)
    if (s.index == index) def = &s;
  if (!def) return;

  for (auto& s : systems_) s->SceneUnloading(*this);
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->persistent_ && o->block_->alive) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [](GameObject* o) { return !o->block_->alive; }),
                      destroyQueue_.end());
  FlushDestroys();
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.owner; }),
                 invokes_.end());
  // The old scene's memory is released before the builder allocates the new one.
  Compact();
#if defined(__GLIBC__)
  // The scene that went may have been the largest yet: its freed pages go back to the system,
  // so a long session holds what its live scene needs rather than what its biggest level did.
  malloc_trim(0);
#endif
  // Leftover fixed time belongs to the old scene and must not cause a step in the new one.
  fixedAccumulator_ = 0.0;

  activeScene_ = def->index;
  activeSceneName_ = def->name;
  ++sceneLoads_;
  builtDuringLoad_.clear();
  building_ = true;
  try {
    def->build(*this);
  } catch (...) {
    // With the flag left set, objects made afterwards would wait for a wake-up that no load is
    // going to give them.
    building_ = false;
    throw;
  }
  building_ = false;
  // Creation order is the builder's order: Awake and OnEnable object by object.
  auto built = std::move(builtDuringLoad_);
  builtDuringLoad_.clear();
  for (GameObject* o : built) {
    // A hook of an earlier object may have destroyed this one or switched it off.
    if (!o->block_->alive || !o->activeInHierarchy()) continue;
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) AwakeAndEnable(c);
  }
  for (auto& s : systems_) s->SceneLoaded(*this);
}

// --- routines ------------------------------------------------------------------------------

int World::StartRoutine(Component* owner, Routine routine) {
  // Returns 0 when nothing was started, otherwise an id for StopRoutine.
  if (!routine.valid()) return 0;
  if (!owner->owner_->activeInHierarchy() || owner->destroyed_) {
    Log("A routine of " + owner->Type().name + " on '" + owner->owner_->name +
        "' was not started: its object is inactive");
    return 0;
  }
  const int id = nextRoutineId_++;
  Routine::Handle h = routine.Release();
  // Listed before its first resume, so the routine can already be counted or stopped while it
  // runs. The recorded frame keeps ResumeRoutines from stepping it again in this frame.
  routines_.push_back({owner, h, id, time.frameCount, false});
  Component* const outer = std::exchange(routineOwner_, owner);  // a routine may start another
  // Runs at once up to its first wait.
  h.resume();
  // A child that finished without waiting costs its parent no frame: the parent goes straight on,
  // through several such children if need be.
  while (!h.done() && h.promise().wait == WaitKind::Child && h.promise().child.done()) {
    h.promise().wait = WaitKind::None;
    h.resume();
  }
  routineOwner_ = outer;
  return id;
}

void World::StopRoutine(Component* owner, int id) {
  // Only marks the entry. The routine may be stopping itself, and a coroutine frame must not be
  // destroyed while it is running; ResumeRoutines destroys it later.
  for (auto& e : routines_)
    if (e.owner == owner && e.id == id) e.dead = true;
}

void World::StopRoutines(Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner) e.dead = true;
}

void World::RoutineFailed(std::exception_ptr error) {
  // StartRoutine and ResumeRoutines set routineOwner_ around their resumes, so the error is
  // reported against the component whose routine was running.
  if (routineOwner_)
    ComponentFault::Report(*routineOwner_, "a timed routine", error);
  else
    Log("A timed routine outside any component stopped with an error");
}

int World::RoutineCount(const Component* owner) const {
  int n = 0;
  for (auto& e : routines_)
    if (e.owner == owner && !e.dead && !e.handle.done()) ++n;
  return n;
}

bool World::RoutineDue(Routine::Handle h) const {
  const auto& p = h.promise();
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    // Game time is scaled, real time is not: at a timeScale of 0.5 a game wait of 1 second lasts 2
    // real seconds, and at 0 it does not end while a real-time wait does.
    case WaitKind::GameTime:
      return time.time + kTimeEpsilon >= p.resumeAt;
    case WaitKind::RealTime:
      return time.realtime + kTimeEpsilon >= p.resumeAt;
    // A parent is not due by itself; StepRoutine advances the child and decides when the parent
    // goes on.
    case WaitKind::Child:
      return false;
  }
  return false;
}

void World::StepRoutine(Routine::Handle h) {
  auto& p = h.promise();
  if (p.wait == WaitKind::Child) {
    // Recurses down to the innermost routine, the only one actually waiting on time. If its wait
    // ends now and it finishes, the parent resumes in this same call rather than a frame later.
    if (p.child && !p.child.done()) StepRoutine(p.child);
    if (!p.child || p.child.done()) {
      p.wait = WaitKind::None;
      h.resume();
    }
  } else if (RoutineDue(h)) {
    p.wait = WaitKind::None;
    h.resume();
  }
  while (!h.done() && p.wait == WaitKind::Child && p.child.done()) {
    p.wait = WaitKind::None;
    h.resume();
  }
}

void World::ResumeRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Entries may be appended while we resume; index, never hold a reference across a resume.
    if (routines_[i].dead || routines_[i].handle.done()) continue;
    if (routines_[i].lastFrame == time.frameCount) continue;  // started this frame
    routines_[i].lastFrame = time.frameCount;
    routineOwner_ = routines_[i].owner;
    StepRoutine(routines_[i].handle);
  }
  routineOwner_ = nullptr;
  // Frames are destroyed only after the last resume. remove_if tests each entry exactly once, so
  // no handle is destroyed twice.
  auto end = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& e) {
    if (e.dead || e.handle.done()) {
      e.handle.destroy();
      return true;
    }
    return false;
  });
  routines_.erase(end, routines_.end());
}

// --- invokes -------------------------------------------------------------------------------

void World::AddInvoke(Component* owner, const InvokableInfo* what, float delay) {
  // A negative delay counts as zero. The owner is held by handle, so its destruction can be
  // noticed, and the sequence number orders invokes that fall due at the same moment.
  invokes_.push_back({owner->ref(), what, time.time + std::max(0.0f, delay), nextInvokeSeq_++});
}

void World::CancelInvokes(Component* owner, std::string_view name) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [&](const InvokeEntry& e) {
                                  // An empty name matches every invoke of the owner;
                                  // DestroyComponentNow uses this to drop them all.
                                  return e.owner.get() == owner && (name.empty() || e.what->name == name);
                                }),
                 invokes_.end());
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return e.owner.get() == owner && (name.empty() || e.what->name == name);
  });
}

void World::RunInvokes() {
  std::vector<InvokeEntry> due;
  // Due entries are moved out before any is called, so a hook may add invokes without disturbing
  // the walk. One added there with zero delay waits for the next frame.
  auto end = std::stable_partition(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !(e.owner && time.time + kTimeEpsilon >= e.at);
  });
  due.assign(end, invokes_.end());
  invokes_.erase(end, invokes_.end());
  std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
    // Earlier due times run first even within one frame: at time 1.51, an invoke due at 1.48
    // precedes one due at 1.50. Equal times run in the order they were added.
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  });
  // The owner is looked up again at its turn, as an earlier invoke may have destroyed it.
  for (auto& e : due)
    if (Component* c = e.owner.get()) ComponentFault::Run(*c, e.what->name, [&] { e.what->call(c); });
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.owner; }),
                 invokes_.end());
}

// --- frame ---------------------------------------------------------------------------------

namespace {
// Walks a snapshot held by handles: a hook may destroy or deactivate the others.
template <class F>
void SendToActive(World& w, const char* hook, F&& call) {
  std::vector<Ref<Component>> targets;
  for (Component* c : w.FindComponents<Component>(false)) targets.push_back(c->ref());
  for (auto& r : targets)
    if (Component* c = r.get(); c && c->isActiveAndEnabled())
      ComponentFault::Run(*c, hook, [&] { call(*c); });
}
}  // namespace

void World::SendApplicationFocus(bool hasFocus) {
  SendToActive(*this, "OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
  SendToActive(*this, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

// Calls the runnable components of a list in order, from cached positions while activity_ is
// unchanged. Whatever alters a list or a component's ability to run must therefore call
// NoteActivity, or the pass works from stale positions.
template <class Call>
void World::RunPass(std::vector<Component*>& list, DueList& due, bool unstartedOnly, Call&& call) {
  const size_t n = list.size();
  if (due.seen != activity_) {
    // Those that could run now; `call` still checks each one at its turn.
    due.seen = activity_;
    due.at.clear();
    for (size_t i = 0; i < n; ++i) {
      const Component* c = list[i];
      if (Runnable(c) && !(unstartedOnly && c->started_))
        due.at.push_back(static_cast<std::uint32_t>(i));
    }
  }
  const std::uint64_t before = activity_;
  for (const std::uint32_t i : due.at) {
    call(list[i]);
    if (activity_ != before) {
      // A hook switched something on or off, or added a component: the rest of the pass walks
      // the list itself, as it is now, so one that was woken later in the order still runs.
      for (size_t j = i + 1; j < n && j < list.size(); ++j) call(list[j]);
      return;
    }
  }
}

void World::Tick(float realDelta) {
  World* saved = g_current;
  g_current = this;

  time.unscaledDeltaTime = realDelta;
  // Only game time is scaled; a timeScale of 0 stops fixed steps and game-time waits while frames
  // and real time go on.
  time.deltaTime = realDelta * time.timeScale;
  time.time += time.deltaTime;
  time.realtime += realDelta;
  ++time.frameCount;

  fixedAccumulator_ += time.deltaTime;
  int steps = 0;
  // Whole steps are taken and the rest is carried over: with a step of 0.02, a frame of 0.05 runs
  // two and leaves 0.01 for the next frame.
  while (fixedAccumulator_ + kTimeEpsilon >= time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    for (auto& s : systems_) s->FixedStep(*this, time.fixedDeltaTime);
    fixedAccumulator_ -= time.fixedDeltaTime;
    ++steps;
  }
  // A frame of 1 second at a step of 0.02 simulates 8 steps, or 0.16, and drops the other 0.84
  // instead of catching up over later frames.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // don't spiral after a stall

  for (auto& s : systems_) s->PreUpdate(*this);

  // Components added by a hook wait for the next frame: each pass stops at the count its list
  // had when the pass began (the lists only grow during a frame; removal waits for Compact).
  bool startedAny = false;
  RunPass(unstarted_, dueStart_, true, [&startedAny](Component* c) {
    // Tested again at its turn, since an earlier Start may have disabled this component. One that
    // cannot run stays on the list and is started in a later frame.
    if (!c->started_ && Runnable(c)) {
      c->started_ = true;
      startedAny = true;
      ComponentFault::Run(*c, "Start", [c] { c->Start(); });
    }
  });
  // Started ones leave the list (components added meanwhile stay, for the next frame).
  if (startedAny) {
    unstarted_.erase(
        std::remove_if(unstarted_.begin(), unstarted_.end(), [](Component* c) { return c->started_; }),
        unstarted_.end());
    // The erasure shifted positions in the list, so the cached ones no longer fit.
    NoteActivity();
  }
  RunPass(updating_, dueUpdate_, false, [](Component* c) {
    // A component whose Start ran just above gets its first Update in the same frame; one added
    // since then is not started yet and is passed over.
    if (c->started_ && Runnable(c)) ComponentFault::Run(*c, "Update", [c] { c->Update(); });
  });

  // Invokes and routines run between Update and LateUpdate, so LateUpdate sees what they changed
  // this frame.
  RunInvokes();
  ResumeRoutines();

  for (auto& s : systems_) s->PostUpdate(*this);
  RunPass(lateUpdating_, dueLate_, false, [](Component* c) {
    if (c->started_ && Runnable(c)) ComponentFault::Run(*c, "LateUpdate", [c] { c->LateUpdate(); });
  });

  FlushDestroys();
  if (pendingLoad_) {
    const int idx = *pendingLoad_;
    // Cleared before the load, so that a LoadScene call from the new scene's Awake is kept for the
    // next frame.
    pendingLoad_.reset();
    DoSceneLoad(idx);
  }
  // No pass is walking the lists any more, so memory can be freed here; EndOfFrame then sees only
  // what survived.
  Compact();
  for (auto& s : systems_) s->EndOfFrame(*this);

  // Restores the world that was current before, which lets one world be ticked from within
  // another. If there was none, this one stays current.
  g_current = saved ? saved : this;
}

}  // namespace wh
