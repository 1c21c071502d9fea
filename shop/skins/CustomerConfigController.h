#pragma once
// The hub's customer-skin shop button: shown once the remotely configured level is passed and the
// shop is switched on, introduced once with a pointer overlay, and opening the shop on a tap.
#include "core/CustomerPanelConfig.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace jambry {

class CustomerConfigController : public engine::Component {
public:
    static constexpr const char* HasShowCustomer = "HasShowCustomer";

    engine::Ref<engine::GameObject> customerBtn;
    engine::Template customerPanelTemplate;
    engine::Template customerPanelTutPanel;
    engine::Ref<engine::GameObject> container;
    CustomerPanelConfig customerPanelConfig;

    inline static engine::Ref<CustomerConfigController> Instance;

    // The controller with its menu button "CustomerPanelBtn" under buttons; the shop and the
    // overlay are made under container.
    static CustomerConfigController* Build(engine::GameObject* buttons, engine::GameObject* container, engine::Vec2 pos);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    bool CheckCanShowCustomer();
    void CheckTut();
    void OnClickBtn();

private:
    bool LevelPassed();
};

}  // namespace jambry
