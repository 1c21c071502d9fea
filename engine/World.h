#pragma once
// The running engine: objects, scenes, the component lists, routines, time and the frame loop.
// One World is current at a time; the app makes one, and each test makes its own.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// A per-frame facility that is not a component (tweens, input, rendering).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step() = 0;
};

enum class FramePhase { Input, Tweens, Render };

enum class StartupHook { BeforeSceneLoad, AfterSceneLoad };

// Per-world state of an engine facility (tween manager, input, audio...), made on first use by
// World::Extension<T>() and destroyed with the world after its scenes.
class WorldExtension {
public:
    virtual ~WorldExtension() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame of dt real seconds: main-thread queue, scene operations, input, Starts due,
    // FixedUpdates, Updates, routines due, tweens, LateUpdates, render, deferred destroys.
    void Frame(double dt);
    // Frames of 1/60 s (tests).
    void Advance(int frames);
    void AdvanceSeconds(double seconds);

    // App events.
    void RaisePause(bool paused);
    void RaiseFocus(bool focused);
    void RaiseQuit();
    void AddPauseListener(std::function<void(bool)> fn) { pauseListeners_.push_back(std::move(fn)); }
    void AddQuitListener(std::function<void()> fn) { quitListeners_.push_back(std::move(fn)); }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // Start-up hooks run by the app around the first scene load.
    static void RegisterStartupHook(StartupHook when, std::function<void()> fn);
    void RunStartupHooks(StartupHook when);

    // T must derive from WorldExtension and be constructible from World&.
    template <class T>
    T& Extension() {
        for (auto& [k, v] : extensions_)
            if (k == &typeid(T)) return static_cast<T&>(*v);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        extensions_.emplace_back(&typeid(T), std::move(made));
        return ref;
    }

    void AddSystem(FramePhase phase, FrameSystem* s);
    void RemoveSystem(FrameSystem* s);

    // Components of type T (or derived from it) in creation order: the world keeps a list per type
    // asked for, filled as components are added, so a lookup costs the matches it walks.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObjectOfType<T>(
            [&](T* t) {
                found = t;
                return false;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>(
            [&](T* t) {
                out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    // Calls f(T*) for each match until f returns false; nothing is copied. Components added while
    // it walks are not visited.
    template <class T, class F>
    void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        const auto& slots = TypeSlots(TypeKey<T>(), &Matches<T>);
        for (size_t i = 0, n = slots.size(); i < n; ++i) {
            Component* c = components_[slots[i]];
            if (c && Findable(c, includeInactive))
                if (!f(detail::As<T>(c))) return;
        }
    }

    // Counts every change of what exists or is active: components added or removed, objects
    // activated, deactivated, reparented or reordered, components enabled or disabled, destroys and
    // scene loads. Caches of the world (the main camera, the render list) compare it.
    uint64_t changeCount() const { return changes_; }
    void NoteChange() { ++changes_; }
    // Advances where game code may have run since (the phases of a frame): a per-frame cache is
    // good only within one epoch.
    uint64_t epoch() const { return epoch_; }

    // Used by the engine's own classes.
    void OnComponentAdded(Component* c, unsigned phases = Component::kAllPhases);
    void OnComponentRemoved(Component* c);
    void QueueStart(Component* c);  // c's OnEnable ran and its Start has not
    void OnActivated(const std::vector<GameObject*>& objs);
    void OnDeactivated(const std::vector<GameObject*>& objs);
    void QueueDestroy(Object* o, float delay);
    void DestroyNow(GameObject* obj);
    void MoveToPersistent(GameObject* obj);
    void DestroyComponentNow(Component* c);
    Scene* targetScene();  // where a parentless Create puts the object

    // Construction scope: Awakes are deferred until the outermost scope ends.
    void BeginConstruction(Scene* into = nullptr);
    void EndConstruction();

    // Scenes.
    std::map<std::string, SceneBuilder>& builders() { return builders_; }
    std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
    Scene* persistent() { return persistent_.get(); }
    Scene* activeScene() { return active_; }
    void SetActive(Scene* s) { active_ = s; }
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene* s);
    std::shared_ptr<AsyncOperation> QueueSceneOp(std::shared_ptr<AsyncOperation> op);
    std::vector<std::function<void(Scene&)>>& sceneLoadedListeners() { return sceneLoaded_; }

    // Routines.
    RoutineHandle StartRoutine(Component* host, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Component* host);
    int runningRoutines() const;

    // Time.
    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0, fixedAccumulator = 0;
        long long frameCount = 0;
    };
    TimeState& time() { return time_; }
    bool inFrame() const { return inFrame_; }

private:
    static size_t NextTypeKey();
    template <class T>
    static size_t TypeKey() {
        static const size_t key = NextTypeKey();
        return key;
    }
    template <class T>
    static bool Matches(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    // Slots (in components_) of the components matching the type of key, made on first use.
    const std::vector<size_t>& TypeSlots(size_t key, bool (*matches)(const Component*)) const;
    bool Findable(const Component* c, bool includeInactive) const {
        return !c->destroyRequested() && InLoadedScene(c) && (includeInactive || c->gameObject()->activeInHierarchy());
    }
    bool InLoadedScene(const Component* c) const;
    using Slot = uint32_t;  // a component's index in components_ (Component::slot_)
    void RunPhase(const std::vector<Slot>& slots, const char* what, void (Component::*fn)());
    void RunStarts();
    void RunRoutines();
    void RunSceneOps();
    void RunDestroys();
    void Compact();
    void Activate(Component* c);
    void DestroyTree(GameObject* obj);
    void ResumeRun(RoutineRun* run);
    void KillRun(RoutineRun* run);
    void UnlinkRun(RoutineRun* run);
    bool Holds(const Component* c) const { return c->slot_ < components_.size() && components_[c->slot_] == c; }
    RoutineRun* NewRun();
    void FreeRun(RoutineRun* run);

    World* previous_ = nullptr;
    TimeState time_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitRaised_ = false;

    std::vector<Component*> components_;
    // The first routine run hosted by components_[slot] (the others follow through the runs' host
    // links), kept beside the components so that their own lines hold only what frames read.
    std::vector<RoutineRun*> hostRuns_;
    size_t nullSlots_ = 0;
    uint64_t changes_ = 0;
    uint64_t epoch_ = 0;
    // Per-type lists (indexed by TypeKey) and the phase lists hold slots of components_ in creation
    // order; a slot whose component is gone reads null until Compact() renumbers them all.
    struct TypeList {
        bool made = false;
        bool (*matches)(const Component*) = nullptr;
        std::vector<size_t> slots;
        // Whether each component class seen so far matches: one cast per class, not per component.
        std::unordered_map<const std::type_info*, bool> classes;
        bool Matches(const Component* c);
    };
    // Each list stays where it is while others are made: a walk over one may ask for another.
    mutable std::vector<std::unique_ptr<TypeList>> typeLists_;
    // The made lists (their keys, in the order made) and, per component class, those it belongs
    // to, worked out once per class and list: adding a component costs one look-up of its class,
    // not one per list.
    struct ClassLists {
        size_t checked = 0;  // madeLists_[0, checked) are decided for this class
        std::vector<uint32_t> lists;
    };
    mutable std::vector<uint32_t> madeLists_;
    std::unordered_map<const std::type_info*, ClassLists> classLists_;
    std::vector<Slot> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Slot> unstarted_;  // enabled components waiting for their Start
    int constructionDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Scene*> constructionScenes_;

    struct PendingDestroy {
        Ref<Object> target;
        double due;
        bool isComponent;
    };
    std::vector<PendingDestroy> destroys_;

    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> sceneOps_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;

    // Started routines in start order, the order they resume in. Their runs live in blocks of
    // their own (one cache line each) and are reused once swept out of runs_.
    std::vector<RoutineRun*> runs_;
    std::vector<std::unique_ptr<RoutineRun[]>> runBlocks_;
    std::vector<RoutineRun*> freeRuns_;
    size_t endedRuns_ = 0;  // runs whose frames were destroyed since runs_ was last swept
    RoutineHandle nextRoutine_ = 1;

    std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<WorldExtension>>> extensions_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::vector<std::function<void()>> quitListeners_;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
