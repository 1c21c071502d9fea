/*
 * Controls when the hub's gacha button appears and introduces the gacha once. The preference key
 * is the shared state: Start shows the button from it alone, while CheckGacha also needs the
 * configured level passed and the config active.
 */
#include "rewards/gacha/GachaController.h"

#include "core/DataController.h"
#include "core/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace jambry {

void GachaController::Awake() {
    // Without the classify controller the default config stays in use.
    if (auto* pc = PlayerClassifyController::Instance.get()) gachaPanelConfig = pc->gachaPanelConfig;
}

void GachaController::Start() {
    if (auto* b = gachaBtn.get()) b->SetActive(engine::PlayerPrefs::GetInt(HasShowGachaKey, 0) == 1);
}

bool GachaController::LevelPassed() {
    auto* dc = DataController::Instance.get();
    return dc && dc->GetLevelState(gachaPanelConfig.chapter, gachaPanelConfig.level) > 0;
}

bool GachaController::CheckCanShowGacha() {
    return LevelPassed() && gachaPanelConfig.isActive && engine::PlayerPrefs::GetInt(HasShowGachaKey, 0) == 0;
}

void GachaController::CheckGacha() {
    if (!LevelPassed() || !gachaPanelConfig.isActive) {
        if (auto* b = gachaBtn.get()) b->SetActive(false);
        return;
    }
    if (auto* b = gachaBtn.get()) b->SetActive(true);
    if (engine::PlayerPrefs::GetInt(HasShowGachaKey, 0) != 0) return;
    // Stored before the tutorial is created, and even without a tutorial template, so later checks
    // keep the button but skip the introduction.
    engine::PlayerPrefs::SetInt(HasShowGachaKey, 1);
    if (gachaTutPanel) engine::Instantiate(gachaTutPanel, canvasCamera.get());
}

void GachaController::OnGachaBtn() {
    if (!gachaPanelTemplate) {
        engine::Log::Warning("Gacha: no popup template");
        return;
    }
    engine::Instantiate(gachaPanelTemplate, container.get());
}

}  // namespace jambry
