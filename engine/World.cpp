/*
 * Runs a world frame by frame: clock, scene loading, component callbacks, routines, systems, and
 * at the end the queued destroys. Components are reached through slots, indexes into components_
 * that rise in creation order; the update, start and type lists hold slots, and hostRuns_ runs
 * parallel to components_. A removed component leaves null in its slot, so walks in progress stay
 * valid until Compact renumbers everything at the end of a frame. Callbacks may add components,
 * start routines or queue destroys in the middle of a walk, so loops fix their length first, read
 * by index or work on a copy.
 */
#include "engine/World.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/RoutineRun.h"
#include "engine/Time.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

namespace engine {

namespace {
// The world made last; each world remembers the one before it in previous_ and puts it back when
// it is destroyed, so worlds must end in reverse order of their making.
World* g_current = nullptr;

// A static inside a function is built at its first use, so hooks can be registered from static
// initialisers of other files whatever order those run in.
std::vector<std::pair<StartupHook, std::function<void()>>>& Hooks() {
    static std::vector<std::pair<StartupHook, std::function<void()>>> h;
    return h;
}

// Runs a callback of game code; an exception is logged and the frame goes on.
template <class F>
void Guard(const char* what, Component* c, F&& f) {
    // Catches what derives from std::exception; anything else thrown passes through to the caller.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in {} of {} on '{}': {}", what, typeid(*c).name(),
                   c->gameObject() ? c->gameObject()->name() : "?", e.what());
    }
}
}  // namespace

World::World() : previous_(g_current), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    persistent_->loaded_ = true;
    g_current = this;
    MainThread::BindToThisThread();
}

World::~World() {
    // Tear down every scene, the persistent one last, with the usual callbacks.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        while (!(*it)->roots_.empty()) DestroyNow((*it)->roots_.back().get());
    }
    while (!persistent_->roots_.empty()) DestroyNow(persistent_->roots_.back().get());
    // Frames that are still left go while the runs exist: runs_ and freeRuns_ merely point into
    // runBlocks_, which owns them.
    for (auto& r : runs_)
        if (r->leaf) r->DestroyFrames();
    runs_.clear();
    freeRuns_.clear();
    runBlocks_.clear();
    scenes_.clear();
    systems_.clear();
    while (!extensions_.empty()) extensions_.pop_back();
    // Put back last, so callbacks and extension destructors above still get this world from
    // Current.
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) {
        Log::Error("No engine world is running");
        std::terminate();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// ---- frame loop ----

void World::Frame(double dt) {
    const Files::WakeHold oneWake;  // what the frame queues for the disk goes in one wake
    inFrame_ = true;
    auto& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(dt);
    // Scaled and real time part here: with a timeScale of 0.5, a dt of 0.02 moves time by 0.01 and
    // unscaledTime by 0.02.
    t.deltaTime = static_cast<float>(dt) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;

    ++epoch_;
    MainThread::Drain();
    RunSceneOps();
    for (size_t i = 0; i < systems_.size(); ++i)  // a step may add a system
        if (systems_[i].first == FramePhase::Input) systems_[i].second->Step();
    ++epoch_;
    // Comes before the update phases because RunPhase skips components that have not started.
    RunStarts();

    // Scaled time is saved up and spent in fixed steps, and the rest carries over. With a step of
    // 0.02, a frame of 0.05 runs two and keeps 0.01.
    t.fixedAccumulator += t.deltaTime;
    int fixedSteps = 0;
    while (t.fixedAccumulator >= Time::fixedDeltaTime() && fixedSteps < 5) {
        t.fixedAccumulator -= Time::fixedDeltaTime();
        ++fixedSteps;
        RunPhase(fixedUpdaters_, "FixedUpdate", &Component::FixedUpdate);
    }
    // A frame that reaches the limit of five gives up its remainder, so one long frame does not
    // make the next ones run extra steps as well. With a step of 0.02, a frame of 0.5 runs five
    // and drops the other 0.4.
    if (fixedSteps == 5) t.fixedAccumulator = 0;

    RunPhase(updaters_, "Update", &Component::Update);
    RunRoutines();
    for (size_t i = 0; i < systems_.size(); ++i)  // a step may add a system
        if (systems_[i].first == FramePhase::Tweens) systems_[i].second->Step();
    RunPhase(lateUpdaters_, "LateUpdate", &Component::LateUpdate);
    ++epoch_;
    for (size_t i = 0; i < systems_.size(); ++i)  // a step may add a system
        if (systems_[i].first == FramePhase::Render) systems_[i].second->Step();
    ++epoch_;
    // Destroys wait until the render systems have stepped, so an object queued for destruction
    // during this frame is still there for them.
    RunDestroys();
    // Renumbers slots, so it has to stay outside the phases above, which hold slots while they
    // walk.
    Compact();
    inFrame_ = false;
}

void World::RunPhase(const std::vector<Slot>& slots, const char* what, void (Component::*fn)()) {
    const size_t n = slots.size();  // components added by these calls wait for the next frame
    // A walk longer than the caches hold asks for the components far ahead (with the memory bus
    // busy streaming them, a line takes many calls to come; nearer distances measured slower), and
    // for the transforms most callbacks move half as far ahead: by then the component's line, which
    // holds the transform's address, has arrived, so that look-up does not wait either.
    constexpr size_t kPrefetchFrom = 8192, kAhead = 96, kAheadTransform = 48;
    const bool prefetch = n >= kPrefetchFrom;
    for (size_t i = 0; i < n; ++i) {
        if (prefetch && i + kAhead < n) {
            __builtin_prefetch(components_[slots[i + kAhead]]);
            if (Component* next = components_[slots[i + kAheadTransform]]) __builtin_prefetch(next->tr_, 1);
        }
        // Looked up afresh for each call: an earlier callback may have removed this component,
        // which leaves null, or added others, which can move the array.
        Component* c = components_[slots[i]];
        // Tested just before the call, so a component disabled by an earlier callback of the same
        // phase is not called any more.
        if (c && c->started_ && c->enableCalled_ && c->objectActive_)
            Guard(what, c, [&] { (c->*fn)(); });
    }
}

void World::Advance(int frames) {
    for (int i = 0; i < frames; ++i) Frame(1.0 / 60.0);
}

void World::AdvanceSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.26 seconds is 15.6 frames and runs 16.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    Advance(frames);
}

void World::QueueStart(Component* c) {
    if (c->started_) return;
    // Start runs in the next frame's Starts or later. A queued component is due, or dropped, at the
    // next frame's Starts, so its frame is never far from the clock: 16 bits of it are enough.
    c->startFrame_ = static_cast<uint16_t>(time_.frameCount + 1);
    // A component disabled and enabled again before its Start gets a new frame above but keeps its
    // single entry in the list.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    unstarted_.push_back(c->slot_);
}

void World::RunStarts() {
    if (unstarted_.empty()) return;
    std::sort(unstarted_.begin(), unstarted_.end());  // creation order
    const size_t n = unstarted_.size();                // Starts queued by these run next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[unstarted_[i]];
        // The 16-bit difference read as signed survives the wrap of the counter: a startFrame_ of
        // 0 against a frame of 65535 gives -65535, which becomes 1, so the component still waits.
        const auto ahead = static_cast<int16_t>(c ? c->startFrame_ - static_cast<uint16_t>(time_.frameCount) : 0);
        if (c && !c->started_ && c->enableCalled_ && ahead <= 0 &&
            c->objectActive_) {
            // Set before the call, so a Start that throws is not tried again and a QueueStart made
            // inside it returns at once.
            c->started_ = true;
            Guard("Start", c, [&] { c->Start(); });
        }
    }
    // Keep the ones still waiting; one disabled before its Start is queued again when enabled.
    size_t k = 0;
    // Includes the entries that the Starts above appended. k does not overtake the reading
    // position, so the list can be packed in place; slots of removed components drop out.
    for (Slot slot : unstarted_) {
        Component* c = components_[slot];
        if (c && !c->started_ && c->enableCalled_)
            unstarted_[k++] = slot;
        else if (c)
            c->startQueued_ = false;
    }
    unstarted_.resize(k);
}

// ---- components and activation ----

size_t World::NextTypeKey() {
    // Keys are shared by all worlds in the process, while each world grows its own typeLists_ to
    // the keys it is asked for.
    static std::atomic<size_t> next{0};
    return next++;
}

// The answer depends on the class alone, so matches runs once per dynamic class and later
// components of that class reuse the result.
bool World::TypeList::Matches(const Component* c) {
    const std::type_info* type = &typeid(*c);
    if (auto it = classes.find(type); it != classes.end()) return it->second;
    return classes.emplace(type, matches(c)).first->second;
}

// Builds the list for a key at the first request; from then on OnComponentAdded extends it. Slots
// of removed components stay in it until Compact, so a caller must expect null in components_.
// Each list sits behind a unique_ptr, so the reference survives growth of typeLists_.
const std::vector<size_t>& World::TypeSlots(size_t key, bool (*matches)(const Component*)) const {
    if (key >= typeLists_.size()) typeLists_.resize(key + 1);
    if (!typeLists_[key]) typeLists_[key] = std::make_unique<TypeList>();
    TypeList& list = *typeLists_[key];
    if (!list.made) {
        list.made = true;
        list.matches = matches;
        madeLists_.push_back(static_cast<uint32_t>(key));
        for (size_t i = 0; i < components_.size(); ++i)
            if (components_[i] && list.Matches(components_[i])) list.slots.push_back(i);
    }
    return list.slots;
}

void World::OnComponentAdded(Component* c, unsigned phases) {
    NoteChange();
    const Slot slot = static_cast<Slot>(components_.size());
    c->slot_ = slot;
    components_.push_back(c);
    // Grows together with components_, since both are indexed by slot.
    hostRuns_.push_back(nullptr);
    if (phases & Component::kFixedUpdate) fixedUpdaters_.push_back(slot);
    if (phases & Component::kUpdate) updaters_.push_back(slot);
    if (phases & Component::kLateUpdate) lateUpdaters_.push_back(slot);
    if (!madeLists_.empty()) {
        // Remembers per class which lists it belongs to and how many of the made lists it was
        // tested against. If a class was tested against three and two more were made since, its
        // next component tests just those two.
        ClassLists& mine = classLists_[&typeid(*c)];
        for (; mine.checked < madeLists_.size(); ++mine.checked)
            if (typeLists_[madeLists_[mine.checked]]->Matches(c)) mine.lists.push_back(madeLists_[mine.checked]);
        for (uint32_t key : mine.lists) typeLists_[key]->slots.push_back(slot);
    }
    // While objects are being built, Awake waits for the outermost EndConstruction, so it sees the
    // finished hierarchy.
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(c);
    } else if (c->objectActive_) {
        Activate(c);
    }
}

void World::OnComponentRemoved(Component* c) {
    NoteChange();
    StopRoutinesOf(c);
    // From here on slot_ is used as an index, which is valid only for a component of this world.
    if (!Holds(c)) return;
    // Its runs outlive it until the next routine step; they no longer reach it.
    for (RoutineRun* r = hostRuns_[c->slot_]; r;) {
        RoutineRun* next = r->nextOfHost;
        r->prevOfHost = r->nextOfHost = nullptr;
        r->linked = false;
        r = next;
    }
    hostRuns_[c->slot_] = nullptr;
    // The slot is emptied and not erased, because erasing would shift the slots stored in every
    // list.
    components_[c->slot_] = nullptr;
    ++nullSlots_;
}

void World::Activate(Component* c) {
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the callback, so an Awake that deactivates and reactivates its own object
        // does not run twice.
        c->awoken_ = true;
        Guard("Awake", c, [&] { c->Awake(); });
    }
    // Checks the object again because Awake may have deactivated it, disabled the component or
    // asked for its destruction.
    if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy() && !c->destroyRequested()) {
        c->enableCalled_ = true;
        if (!c->started_) {
            // Queued ahead of OnEnable; Start itself comes in a later frame.
            QueueStart(c);
        }
        Guard("OnEnable", c, [&] { c->OnEnable(); });
    }
}

void World::OnActivated(const std::vector<GameObject*>& objs) {
    NoteChange();
    for (auto* g : objs) {
        // Components added by an earlier callback are included; the list may grow.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (constructionDepth_ > 0)
                pendingAwake_.push_back(c);
            else
                Activate(c);
        }
    }
}

void World::OnDeactivated(const std::vector<GameObject*>& objs) {
    NoteChange();
    for (auto* g : objs) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Routines stop even on a component that was not enabled, and before OnDisable runs.
            StopRoutinesOf(c);
            if (c->enableCalled_) {
                // Cleared before the callback, so a nested deactivation does not call OnDisable a
                // second time.
                c->enableCalled_ = false;
                Guard("OnDisable", c, [&] { c->OnDisable(); });
            }
        }
    }
}

void World::BeginConstruction(Scene* into) {
    ++constructionDepth_;
    // A null scene is allowed and keeps the stack level with the depth; targetScene skips it and
    // looks further out.
    constructionScenes_.push_back(into);
}

void World::EndConstruction() {
    constructionScenes_.pop_back();
    // Inner constructions leave their components pending; the outermost one activates them all.
    if (--constructionDepth_ > 0) return;
    // Creation order; components added by these Awakes are activated at once (depth is 0 now).
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    std::sort(pending.begin(), pending.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        auto* x = a.get();
        auto* y = b.get();
        // Dead references go to the end, and two dead ones compare as equal, which keeps the
        // ordering valid for std::sort.
        if (!x || !y) return x != nullptr && y == nullptr;
        return x->slot_ < y->slot_;
    });
    Component* last = nullptr;
    for (auto& r : pending) {
        Component* c = r.get();
        // A component can be pending twice, from being added and from its object being activated.
        // Sorting by slot puts the copies side by side, so comparing with the last one is enough.
        // The reference is read again because an earlier Awake may have destroyed its component.
        if (!c || c == last) continue;
        last = c;
        Activate(c);
    }
}

// The innermost construction that names a scene wins, then the active scene.
Scene* World::targetScene() {
    for (auto it = constructionScenes_.rbegin(); it != constructionScenes_.rend(); ++it)
        if (*it) return *it;
    if (active_) return active_;
    // Objects made before any scene was loaded (tests, tools) go to an implicit scene.
    auto s = std::make_unique<Scene>("Default");
    s->loaded_ = true;
    NoteChange();
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return active_;
}

bool World::InLoadedScene(const Component* c) const {
    const GameObject* go = c->gameObject();
    const Scene* s = go ? go->scene() : nullptr;
    return s && s->isLoaded();
}

// ---- destruction ----

void World::QueueDestroy(Object* o, float delay) {
    // Refuses objects whose destruction has begun. One that is merely queued can be queued again;
    // the later entry finds it gone in RunDestroys.
    if (!o || o->destroyRequested_) return;
    // Due in scaled time, so a delay stands still while timeScale is 0; a negative delay counts as
    // 0. The kind is recorded now so that RunDestroys can use a static_cast.
    destroys_.push_back({Ref<Object>(o), time_.time + std::max(0.f, delay), dynamic_cast<Component*>(o) != nullptr});
}

void World::RunDestroys() {
    if (destroys_.empty()) return;
    // Taken out of the member first: destroys queued by the callbacks below land in the fresh list
    // and wait for the next frame, along with entries not yet due.
    auto due = std::move(destroys_);
    destroys_.clear();
    for (auto& d : due) {
        Object* o = d.target.get();
        if (!o) continue;
        if (d.due > time_.time) {
            destroys_.push_back(std::move(d));
            continue;
        }
        if (d.isComponent)
            DestroyComponentNow(static_cast<Component*>(o));
        else
            DestroyNow(static_cast<GameObject*>(o));
    }
}

// Runs the callbacks for a whole tree, children before the object's own components, and frees
// nothing; DestroyNow releases the memory afterwards. The loops go by index because callbacks may
// add children or components.
void World::DestroyTree(GameObject* g) {
    NoteChange();
    g->destroyRequested_ = true;
    for (size_t i = 0; i < g->children_.size(); ++i) DestroyTree(g->children_[i].get());
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->destroyRequested_) continue;
        c->destroyRequested_ = true;
        StopRoutinesOf(c);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guard("OnDisable", c, [&] { c->OnDisable(); });
        }
        // OnDestroy pairs with Awake: a component that was not awoken gets neither.
        if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
    }
}

void World::DestroyNow(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    DestroyTree(obj);
    // Takes ownership away from the parent or scene, so the reset frees the object once it is off
    // their lists.
    auto mine = obj->DetachFromOwner();
    mine.reset();
}

void World::MoveToPersistent(GameObject* obj) {
    while (obj->parent()) obj = obj->parent();
    // Works on the root, so the whole tree moves; a tree that is already persistent stays where it
    // is.
    if (obj->scene() == persistent_.get()) return;
    NoteChange();
    auto mine = obj->DetachFromOwner();
    if (!mine) return;
    obj->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(mine));
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->destroyRequested_) return;
    NoteChange();
    c->destroyRequested_ = true;
    StopRoutinesOf(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guard("OnDisable", c, [&] { c->OnDisable(); });
    }
    if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
    auto& list = c->gameObject()->components_;
    // Searched for after the callbacks, which may have changed the list. The erase frees the
    // component, so c must not be used beyond it.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::Compact() {
    // Runs when at least 64 slots and a quarter of them all are empty: of 1000 slots, 200 empty
    // ones are left alone and 250 are packed.
    if (nullSlots_ < 64 || nullSlots_ * 4 < components_.size()) return;
    constexpr size_t kGone = static_cast<size_t>(-1);
    std::vector<size_t> renumbered(components_.size(), kGone);
    size_t j = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]) continue;
        renumbered[i] = j;
        // j is never greater than i, so no component is overwritten before it has moved, and
        // creation order is kept.
        components_[j] = components_[i];
        components_[j]->slot_ = static_cast<uint32_t>(j);
        hostRuns_[j] = hostRuns_[i];
        ++j;
    }
    components_.resize(j);
    hostRuns_.resize(j);
    nullSlots_ = 0;
    // Drops entries whose component is gone and maps the rest to their new slots. A list missed
    // here would point at the wrong components.
    auto renumber = [&](auto& slots) {
        using S = typename std::decay_t<decltype(slots)>::value_type;
        size_t k = 0;
        for (S s : slots)
            if (renumbered[s] != kGone) slots[k++] = static_cast<S>(renumbered[s]);
        slots.resize(k);
    };
    renumber(fixedUpdaters_);
    renumber(updaters_);
    renumber(lateUpdaters_);
    renumber(unstarted_);
    for (auto& list : typeLists_)
        if (list) renumber(list->slots);
}

// ---- scenes ----

std::shared_ptr<AsyncOperation> World::QueueSceneOp(std::shared_ptr<AsyncOperation> op) {
    sceneOps_.push_back(op);
    return op;
}

void World::RunSceneOps() {
    if (sceneOps_.empty()) return;
    // Works on a copy, so operations queued by a builder or listener are first counted down in the
    // next frame.
    auto ops = sceneOps_;
    for (auto& op : ops) {
        // An operation with one frame left runs now, and one with two waits a frame. Waiting
        // progress stops at 0.9; 1 is kept for done.
        if (--op->framesLeft_ > 0) {
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
            continue;
        }
        if (op->unload_) {
            if (auto* s = SceneManager::GetSceneByName(op->scene_)) UnloadScene(s);
        } else {
            BuildScene(op->scene_, op->mode_);
        }
        op->progress_ = 1;
        op->done_ = true;
        sceneOps_.erase(std::find(sceneOps_.begin(), sceneOps_.end(), op));
    }
}

Scene* World::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    // An unknown name returns before anything is unloaded, so the present scenes stay.
    if (it == builders_.end()) return nullptr;
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    }
    NoteChange();
    auto owned = std::make_unique<Scene>(name);
    Scene* s = owned.get();
    scenes_.push_back(std::move(owned));
    s->loaded_ = true;
    if (!active_ || mode == LoadSceneMode::Single) active_ = s;
    SceneBuilder builder = it->second;  // the builder may register scenes itself
    // Puts the builder's objects into this scene and holds back their Awakes until it returns.
    BeginConstruction(s);
    try {
        builder(*s);
    } catch (const std::exception& e) {
        Log::Error("Building scene '{}' failed: {}", name, e.what());
    }
    // Also reached when the builder threw a standard exception: the depth must come back down, and
    // what was built so far is activated.
    EndConstruction();
    // Copied because a listener may add or remove listeners. They are called after the Awakes of
    // the new scene.
    auto listeners = sceneLoaded_;
    for (auto& fn : listeners) fn(*s);
    return s;
}

void World::UnloadScene(Scene* s) {
    while (!s->roots_.empty()) DestroyNow(s->roots_.back().get());
    NoteChange();
    s->loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
    // Keeps the scene alive to the end of the function, so s is still valid after it has left
    // scenes_ and while active_ is compared with it.
    std::unique_ptr<Scene> gone;
    if (it != scenes_.end()) {
        gone = std::move(*it);
        scenes_.erase(it);
    }
    if (active_ == s) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// ---- app events ----

void World::RaisePause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && c->objectActive_)
            Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
    }
    auto ls = pauseListeners_;
    for (auto& fn : ls) fn(paused);
}

// Losing focus is reported as a pause and gaining it as a resume.
void World::RaiseFocus(bool focused) { RaisePause(!focused); }

void World::RaiseQuit() {
    // The quit callbacks run once per world, even if one of them raises quit again.
    if (quitRaised_) return;
    quitRaised_ = true;
    quitRequested_ = true;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && c->objectActive_)
            Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
    }
    auto ls = quitListeners_;
    for (auto& fn : ls) fn();
}

void World::RegisterStartupHook(StartupHook when, std::function<void()> fn) {
    Hooks().emplace_back(when, std::move(fn));
}

void World::RunStartupHooks(StartupHook when) {
    // A copy, since a hook may register further hooks; those miss this round.
    auto hooks = Hooks();
    for (auto& [w, fn] : hooks)
        if (w == when) fn();
}

// Keeps a plain pointer, so a system must call RemoveSystem before it dies, as TweenManager does
// in its destructor.
void World::AddSystem(FramePhase phase, FrameSystem* s) { systems_.emplace_back(phase, s); }

void World::RemoveSystem(FrameSystem* s) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& p) { return p.second == s; }),
                   systems_.end());
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component* host, Routine r) {
    // 0 is the handle for no routine: returned for an invalid routine, a refused host or a routine
    // that ends during its first stretch.
    if (!r.valid()) return 0;
    if (!host || !host->tr_ || !host->objectActive_ || host->destroyRequested_) {
        Log::Warning("Routine not started: its host '{}' is inactive", host && host->tr_ ? host->name() : "?");
        return 0;
    }
    if (!Holds(host)) {
        Log::Warning("Routine not started: its host '{}' belongs to another world", host->name());
        return 0;
    }
    RoutineRun* raw = NewRun();
    raw->id = nextRoutine_++;
    raw->host = host;
    // The coroutine's frames belong to the run from here on, and DestroyFrames ends them.
    auto root = r.release();
    root.promise().run = raw;
    raw->leaf = root;
    // Joins the front of its host's list before it first runs, so a routine that destroys or
    // deactivates its host is found and stopped.
    RoutineRun*& first = hostRuns_[host->slot_];
    raw->nextOfHost = first;
    if (first) first->prevOfHost = raw;
    first = raw;
    raw->linked = true;
    runs_.push_back(raw);
    // The first stretch, up to the first wait, runs before StartRoutine returns.
    ResumeRun(raw);
    return raw->finished || raw->killed ? 0 : raw->id;
}

void World::ResumeRun(RoutineRun* run) {
    // While this is set, KillRun just marks the run, because a coroutine's frame must not be
    // destroyed while it executes. The killed branch below finishes the job once it has suspended.
    run->running = true;
    run->leaf.resume();
    run->running = false;
    if (run->done) {
        // The error lives in the root frame, so it must be read before DestroyFrames.
        if (auto err = run->Root().promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error("Routine on '{}' failed: {}", run->linked ? run->host->gameObject()->name() : "?", e.what());
            } catch (...) {
                Log::Error("Routine failed");
            }
        }
        run->finished = true;
        ++endedRuns_;
        run->DestroyFrames();
    } else if (run->killed) {
        KillRun(run);
    }
}

void World::KillRun(RoutineRun* run) {
    run->killed = true;
    // No leaf means the frames are already gone, so endedRuns_ counts a run once.
    if (run->running || !run->leaf) return;  // a routine that stops itself ends at its next wait
    ++endedRuns_;
    run->DestroyFrames();
}

void World::StopRoutine(RoutineHandle h) {
    for (auto& r : runs_)
        if (r->id == h && !r->finished) KillRun(r);
}

void World::StopRoutinesOf(const Component* host) {
    if (!host || !Holds(host)) return;
    for (RoutineRun* r = hostRuns_[host->slot_]; r;) {
        // Read before KillRun, as destroying the frames runs destructors of the routine's locals.
        RoutineRun* next = r->nextOfHost;  // KillRun leaves the run in its host's list
        if (!r->finished && !r->killed) KillRun(r);
        r = next;
    }
}

// Takes the run out of its host's doubly linked list; without a previous run it was the head, so
// hostRuns_ gets the next one. A run already cut loose by OnComponentRemoved returns at once, as
// its host may be gone.
void World::UnlinkRun(RoutineRun* run) {
    if (!run->linked) return;
    if (run->prevOfHost)
        run->prevOfHost->nextOfHost = run->nextOfHost;
    else
        hostRuns_[run->host->slot_] = run->nextOfHost;
    if (run->nextOfHost) run->nextOfHost->prevOfHost = run->prevOfHost;
    run->prevOfHost = run->nextOfHost = nullptr;
    run->linked = false;
}

int World::runningRoutines() const {
    int n = 0;
    for (auto& r : runs_)
        if (!r->finished && !r->killed) ++n;
    return n;
}

void World::RunRoutines() {
    const auto frame = static_cast<uint32_t>(time_.frameCount);
    // Routines started during this walk lie beyond n; they have already run their first stretch.
    const size_t n = runs_.size();
    // Asks for runs two steps ahead and, a step ahead, for their hosts and frames: on a long list
    // the frame's other walks (updates, tweens) compete for the hardware's streams.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(runs_[i + 2 * kAhead]);
        if (i + kAhead < n) {
            const RoutineRun* ahead = runs_[i + kAhead];
            __builtin_prefetch(ahead->host);
            __builtin_prefetch(ahead->leaf.address());
        }
        RoutineRun* run = runs_[i];
        if (run->finished || run->killed) continue;
        // A run stays linked to its host while the host lives.
        Component* host = run->linked ? run->host : nullptr;
        if (!host || host->destroyRequested_ || !host->objectActive_) {
            KillRun(run);
            continue;
        }
        // A wait begun in this very frame is not looked at until the next, so a routine started in
        // Update does not go on in the same frame.
        if (run->fresh) {
            if (run->waitFrame == frame) continue;
            run->fresh = false;
        }
        bool due = false;
        try {
            switch (run->kind) {
                case WaitKind::Frame: due = true; break;
                case WaitKind::Scaled: due = time_.time >= run->until; break;
                case WaitKind::Realtime: due = time_.unscaledTime >= run->until; break;
                // Without a condition, Until does not come due and While comes due at once.
                case WaitKind::Until: due = run->pred && run->pred->test && run->pred->test(); break;
                case WaitKind::While: due = !run->pred || !run->pred->test || !run->pred->test(); break;
            }
        } catch (const std::exception& e) {
            Log::Error("Routine wait condition failed: {}", e.what());
            KillRun(run);
            continue;
        }
        if (due) ResumeRun(run);
    }
    // Runs whose frames are gone leave; most frames none has.
    if (endedRuns_ == 0) return;
    endedRuns_ = 0;
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                               [this](RoutineRun* r) {
                                   // Worked out before FreeRun, which resets the fields it reads.
                                   const bool over = (r->finished || r->killed) && !r->leaf && !r->running;
                                   if (over) FreeRun(r);
                                   return over;
                               }),
                runs_.end());
}

RoutineRun* World::NewRun() {
    if (freeRuns_.empty()) {
        constexpr size_t kBlock = 256;
        // Blocks stay where they are once made, so the RoutineRun pointers in runs_, the host
        // lists and the promises hold while more are added.
        runBlocks_.push_back(std::make_unique<RoutineRun[]>(kBlock));
        RoutineRun* block = runBlocks_.back().get();
        for (size_t i = kBlock; i-- > 0;) freeRuns_.push_back(block + i);  // taken first to last
    }
    RoutineRun* run = freeRuns_.back();
    freeRuns_.pop_back();
    return run;
}

void World::FreeRun(RoutineRun* run) {
    // Has to come before the reset, which wipes the links and the host that unlinking needs.
    UnlinkRun(run);
    *run = RoutineRun{};
    freeRuns_.push_back(run);
}

}  // namespace engine
