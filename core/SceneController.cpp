#include "core/SceneController.h"

#include "core/DataController.h"
#include "core/LoadingSceneController.h"
#include "core/SingletonSlot.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace jambry {

void SceneController::Awake() { SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject); }

void SceneController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool SceneController::Begin(const std::string& sceneName, bool saveData) {
    auto* dc = DataController::Instance.get();
    if (changing_) {
        // The running change goes on; a requested save is still made so nothing is lost.
        engine::Log::Warning("Scene change to \"{}\" ignored: a change is already running", sceneName);
        if (saveData && dc) dc->SaveData(false);
        return false;
    }
    savedWrite_ = 0;
    if (dc) {
        dc->_scene = sceneName;
        // Written off the frame; the next scene opens only once it is on disk (see Change).
        if (saveData) savedWrite_ = dc->SaveDataLater();
    }
    changing_ = true;
    return true;
}

bool SceneController::LoadScene(const std::string& sceneName, bool saveData, bool isLoadStartGame) {
    if (!Begin(sceneName, saveData)) return false;
    StartRoutine(Change(Request{sceneName, isLoadStartGame, std::nullopt, 0}));
    return true;
}

bool SceneController::LoadScenePreLevel(const std::string& sceneName, int chapter, int id, bool saveData) {
    if (!Begin(sceneName, saveData)) return false;
    StartRoutine(Change(Request{sceneName, false, chapter, id}));
    return true;
}

void SceneController::ShowBar(float value) {
    if (auto* bar = loadingBar_.get()) bar->UpdateLoadingBar(value);
}

engine::Routine SceneController::Change(Request request) {
    // The "Loading" scene of the previous change may still be unloading.
    while (loadingUnload_ && !loadingUnload_->isDone()) co_await engine::WaitForSecondsRealtime(PollDelay);
    loadingUnload_.reset();

    auto* active = engine::SceneManager::GetActiveScene();
    const std::string currentScene = active ? active->name() : std::string();

    auto op = engine::SceneManager::LoadSceneAsync(LoadingSceneName, engine::LoadSceneMode::Additive);
    if (!op) {
        engine::Log::Error("Scene change to \"{}\" stopped: no \"{}\" scene", request.sceneName, LoadingSceneName);
        changing_ = false;
        co_return;
    }
    while (!op->isDone()) co_await engine::WaitForSecondsRealtime(PollDelay);

    loadingBar_ = engine::FindObjectOfType<LoadingSceneController>();
    if (auto* bar = loadingBar_.get()) {
        if (request.chapter)
            bar->BackgroundLoadPerLevel(request.sceneName, *request.chapter, request.id);
        else
            bar->BackgroundLoadPerScene(request.sceneName, request.isLoadStartGame);
    } else {
        engine::Log::Error("The \"{}\" scene has no loading screen", LoadingSceneName);
    }
    co_await engine::WaitForSecondsRealtime(StepPause);

    if (!currentScene.empty() && currentScene != LoadingSceneName && engine::SceneManager::GetSceneByName(currentScene)) {
        op = engine::SceneManager::UnloadSceneAsync(currentScene);
        while (op && !op->isDone()) {
            ShowBar(op->progress() * 0.5f);
            co_await engine::WaitForSecondsRealtime(PollDelay);
        }
    }
    co_await engine::WaitForSecondsRealtime(StepPause);

    // What the change saved (a level's spent energy and boosters) is on disk before the next scene
    // opens: a kill before that finds the old scene's record, and no play began on it. The write
    // has had the loading screen's time to land; this frame waits only for a disk slower than that.
    engine::Files::WaitForWrite(savedWrite_);
    op = engine::SceneManager::LoadSceneAsync(request.sceneName, engine::LoadSceneMode::Additive);
    if (!op) engine::Log::Error("Scene \"{}\" could not be loaded", request.sceneName);
    while (op && !op->isDone()) {
        ShowBar(std::min(0.5f + op->progress() * 0.5f, FillStart));
        co_await engine::NextFrame();
    }
    if (auto* opened = engine::SceneManager::GetSceneByName(request.sceneName))
        engine::SceneManager::SetActiveScene(opened);
    co_await engine::NextFrame();

    float currentLoading = FillStart;
    ShowBar(currentLoading);
    currentLoading += FillStep;
    co_await engine::WaitForSecondsRealtime(PollDelay);
    while (currentLoading < 1.0f) {
        ShowBar(currentLoading);
        currentLoading += FillStep;
        co_await engine::WaitForSecondsRealtime(PollDelay);
    }

    ShowBar(1.0f);
    float fade = LoadingSceneController::FadeDuration;
    if (auto* bar = loadingBar_.get()) fade = bar->FadeOutScene();
    co_await engine::WaitForSecondsRealtime(fade);

    loadingBar_ = nullptr;
    loadingUnload_ = engine::SceneManager::UnloadSceneAsync(LoadingSceneName);
    changing_ = false;
}

}  // namespace jambry
