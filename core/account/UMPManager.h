#pragma once
// Asks the consent service at start-up whether the advertising consent form must be shown, lets it
// show the form, and freezes the game (time scale 0) while the form is on screen. It lives on an
// object that survives scene changes; the newest one is Instance. The service is LocalConsentService
// unless the app or a test sets another.
#include "core/RemoteCMPData.h"
#include "core/account/IConsentService.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jambry {

class UMPManager : public engine::Component {
public:
    static UMPManager* Instance() { return instance_; }
    static IConsentService& Service();
    // nullptr goes back to a headless stand-in that declines.
    static void SetService(std::unique_ptr<IConsentService> s);

    // Starts the flow when the settings' type is 1, else does nothing.
    static void ShowUMP(const RemoteCMPData& remoteCMPData);
    // Stores the three actions and starts the flow without looking at the settings.
    void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);

    bool _isDebug = false;
    std::vector<std::string> _testDeviceIds;

    void Awake() override;
    void OnDestroy() override;

private:
    void Run();

    inline static UMPManager* instance_ = nullptr;
    std::function<void()> _callback, _pauseFunc, _resumeFunc;
};

}  // namespace jambry
