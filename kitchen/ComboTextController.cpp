#include "kitchen/ComboTextController.h"

namespace jambry {

ComboTextController* ComboTextController::Spawn(const engine::Template& t, engine::Vec3 spawnPos,
                                                engine::GameObject* parent, const std::string& comboValue) {
    if (!t) return nullptr;
    engine::GameObject* obj = engine::Instantiate(t, spawnPos, parent);
    auto* text = obj ? obj->GetComponent<ComboTextController>() : nullptr;
    if (!text) {
        if (obj) engine::Destroy(obj, 1.0f);
        return nullptr;
    }
    text->Init(comboValue);
    return text;
}

void ComboTextController::Init(const std::string& comboValue) {
    if (!comboText) comboText = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (auto* t = comboText.get()) t->text = comboValue;
    engine::Destroy(gameObject(), 1.0f);
}

}  // namespace jambry
