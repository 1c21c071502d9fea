/*
 * Copies a text template into the scene, fills it in and schedules its removal, so a caller need
 * not clean up.
 */
#include "kitchen/ComboTextController.h"

#include "kitchen/TemplateCopy.h"

namespace jambry {

ComboTextController* ComboTextController::Spawn(const engine::Template& t, engine::Vec3 spawnPos,
                                                engine::GameObject* parent, const std::string& comboValue) {
    auto* text = TemplateCopy::Make<ComboTextController>(t, parent, "a combo text", spawnPos);
    if (!text) return nullptr;
    text->Init(comboValue);
    return text;
}

void ComboTextController::Init(const std::string& comboValue) {
    // A label assigned beforehand is kept; without any label the copy still goes after its second.
    if (!comboText) comboText = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (auto* t = comboText.get()) t->text = comboValue;
    engine::Destroy(gameObject(), 1.0f);
}

}  // namespace jambry
