#pragma once
// The one-line message popup of the hub and of a level (how a booster or an upgrade unlocks, ...).
// It stays in the scene: a second Show while it is open replaces the text and plays "Appear" again.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

class ItemMessagePanel : public UIView {
public:
    std::string popUpClip;
    engine::Ref<engine::Text> itemMessage;
    engine::Ref<engine::GameObject> messagePanel;

    void Show(const std::string& message);
    void Hide();
    void OnHide() override { Hide(); }

    static ItemMessagePanel* Build(engine::GameObject* parent);

private:
    bool shown_ = false;
};

}  // namespace jambry
