#pragma once
// The hub's subscribe entry. It is switched off: its button stays as the scene has it and nothing
// opens the subscribe popup from here.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace jambry {

class SubcribePanelController;

class SubscribeController : public engine::Component {
public:
    engine::Ref<engine::GameObject> subscribeBtn;
    engine::Ref<SubcribePanelController> subcribePanel;

    void SetSubscribeBtnActive(bool) {}
    void OnClickSubscribe() {}
};

}  // namespace jambry
