/*
 * Finds objects within a scene and passes scene requests on to the current World, which holds the
 * scenes, builders and listeners. Asynchronous loads and unloads are checked here, then queued as
 * an operation with a frame count, while LoadScene builds within the call. Lookups pass over
 * scenes that are not loaded and roots whose destruction was requested.
 */
#include "engine/Scene.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// The list can be shorter than rootCount(), which also counts roots whose destruction was
// requested.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->destroyRequested()) out.push_back(r.get());
    return out;
}

// For "Canvas/Popup/PlayBtn" the head is "Canvas" and "Popup/PlayBtn" is looked for under it. When
// that fails the loop goes on, so a second root named "Canvas" gets its turn.
GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->destroyRequested()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (auto* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    World::Current().builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return World::Current().builders().count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto& w = World::Current();
    if (!w.builders().count(name)) {
        Log::Error("Scene '{}' is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->mode_ = mode;
    op->framesLeft_ = 3;
    return w.QueueSceneOp(op);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto& w = World::Current();
    // Null means nothing was queued, so callers must check the result before polling it.
    if (!GetSceneByName(name)) {
        Log::Warning("Scene '{}' is not loaded, nothing to unload", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->unload_ = true;
    op->framesLeft_ = 1;
    return w.QueueSceneOp(op);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto& w = World::Current();
    if (!w.builders().count(name)) {
        Log::Error("Scene '{}' is not registered", name);
        return nullptr;
    }
    return w.BuildScene(name, mode);
}

Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }

bool SceneManager::SetActiveScene(Scene* s) {
    // A refused scene leaves the active one as it was.
    if (!s || !s->isLoaded()) return false;
    World::Current().SetActive(s);
    return true;
}

// Among loaded scenes of the same name, the first in the World's list is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::Current().scenes())
        if (s->name() == name && s->isLoaded()) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : World::Current().scenes())
        if (s->isLoaded()) out.push_back(s.get());
    return out;
}

Scene* SceneManager::PersistentScene() { return World::Current().persistent(); }

void SceneManager::OnSceneLoaded(std::function<void(Scene&)> fn) {
    World::Current().sceneLoadedListeners().push_back(std::move(fn));
}

}  // namespace engine
