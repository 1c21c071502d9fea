#pragma once
// The no-ads menu button: hidden once ads are removed; otherwise shown when the save says so
// (canShowRemoveAds) or a day after the last no-ads video. A tap opens the no-ads popup.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace jambry {

class NoAdsBtnController : public engine::Component {
public:
    inline static engine::Ref<NoAdsBtnController> Instance;

    engine::Template noAdsPanel;
    engine::Ref<engine::GameObject> overlayCanvas;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnClickShowNoAdsPanel();
    void OnHide();

    static NoAdsBtnController* Build(engine::GameObject* parent, engine::Vec2 pos, engine::GameObject* overlayCanvas);
};

}  // namespace jambry
