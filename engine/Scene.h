#pragma once
// Scenes: named builders registered by the app, loaded additively and asynchronously.
#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int i) const { return roots_[static_cast<size_t>(i)].get(); }
    // Root object by name, or a path from a root ("Canvas/Popup/PlayBtn"), inactive included.
    GameObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload; done after a few frames.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class World;
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool unload_ = false;
    LoadSceneMode mode_ = LoadSceneMode::Additive;
    int framesLeft_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Loads over a few frames; the builder runs in the frame the operation completes, every
    // Awake of the scene before any Start. A name that is not registered logs and returns null.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Builds at once (tests, the first scene).
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* s);
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> LoadedScenes();  // persistent scene excluded
    static Scene* PersistentScene();
    // Called after a scene has been built and its Awakes have run.
    static void OnSceneLoaded(std::function<void(Scene&)> fn);
};

}  // namespace engine
