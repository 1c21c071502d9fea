#pragma once
// The main demo: configuration, environment, the login record on screen, the update check, the
// user class and the login; on login the user's properties and a user-data event.
#include "engine/Component.h"
#include "engine/Object.h"
#include "sample/MainGameUI.h"

#include <cstdint>

namespace jambry::sample {

class MainSampleController : public engine::Component {
public:
    engine::Ref<MainGameUI> gameUI;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnConfig();
    void CheckUpdate();
    void InitVarkel();
    void OnLoginSuccess();
    std::uint64_t loginId_ = 0, apiErrorId_ = 0;
};

}  // namespace jambry::sample
