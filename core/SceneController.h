#pragma once
// The one service that changes scenes. A change loads the additive "Loading" scene over the current
// one, unloads the old scene behind it, loads the new scene beside it and makes it active, fills the
// loading bar to the end, fades the loading screen out and unloads "Loading". Every wait of a change
// is in real time, so a paused game (time scale 0) still changes scenes. One change runs at a time:
// a request made while a change is running is refused with a log line.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace jambry {

class LoadingSceneController;

class SceneController : public engine::Component {
public:
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr float PollDelay = 0.06f;   // seconds between polls of a scene operation
    static constexpr float StepPause = 0.08f;   // pause after the loading screen is up and after the unload
    static constexpr float FillStart = 0.82f;   // the bar value where the final fill begins
    static constexpr float FillStep = 0.06f;

    static SceneController* Instance() { return instance.get(); }

    // Records the name as the last requested scene, saves when asked, then starts the plain change.
    // The save is written by the file writer thread while the loading screen comes up and the old
    // scene goes; the new scene opens only once it is on disk.
    // False when the change was refused because another one is running.
    bool LoadScene(const std::string& sceneName, bool saveData, bool isLoadStartGame);
    // The same, with the per-level flavour of the loading screen (the win panel's return to the hub).
    bool LoadScenePreLevel(const std::string& sceneName, int chapter, int id, bool saveData);

    // A change is running.
    bool isChanging() const { return changing_; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Request {
        std::string sceneName;
        bool isLoadStartGame = false;
        std::optional<int> chapter;  // set for the per-level flavour, with id
        int id = 0;
    };
    bool Begin(const std::string& sceneName, bool saveData);
    engine::Routine Change(Request request);
    void ShowBar(float value);

    inline static engine::Ref<SceneController> instance;
    bool changing_ = false;
    std::uint64_t savedWrite_ = 0;  // the running change's save (0: none)
    engine::Ref<LoadingSceneController> loadingBar_;
    std::shared_ptr<engine::AsyncOperation> loadingUnload_;  // the last "Loading" unload, not awaited
};

}  // namespace jambry
