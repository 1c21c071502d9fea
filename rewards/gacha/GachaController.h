#pragma once
// The hub's gacha entry: its button (shown once the gacha has been introduced), the popup it
// opens, and the popup chain's introduction of the gacha with its tutorial.
#include "core/GachaPanelConfig.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class GachaController : public engine::Component {
public:
    static constexpr const char* HasShowGachaKey = "HasShowGacha";

    engine::Ref<engine::GameObject> gachaBtn;
    engine::Template gachaPanelTemplate;
    engine::Template gachaTutPanel;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> canvasCamera;
    GachaPanelConfig gachaPanelConfig;
    // The hub's ticket icons (the ads panel and the tutorial fly them).
    engine::Template ticket1Prop, ticket2Prop, ticket3Prop;

    void Awake() override;
    void Start() override;
    bool CheckCanShowGacha();
    void CheckGacha();
    void OnGachaBtn();

private:
    bool LevelPassed();
};

}  // namespace jambry
