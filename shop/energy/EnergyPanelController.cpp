/*
 * Runs the popup that refills energy for rubies or grants one energy for a rewarded video. Link
 * puts Spawn, with the popup built by Template, behind PopupLinks, and Start decides whether the
 * video button is offered. With the popup still open, a refill and a video reward both save the
 * data, call onBuyCompleted if it is set, and then Close.
 */
#include "shop/energy/EnergyPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"

#include <algorithm>
#include <cctype>

namespace jambry {

namespace {
std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Gives 5 as long as no MAX_ENERGY has been stored.
int MaxEnergyPreference() { return engine::PlayerPrefs::GetInt("MAX_ENERGY", 5); }
}  // namespace

EnergyPanelController* EnergyPanelController::Spawn(const engine::Template& popup, engine::GameObject* parent,
                                                    std::function<void()> onBuyCallback) {
    if (auto* level = engine::FindObjectOfType<GameController>()) level->SetIsShowAds(true);
    if (auto& action = LevelSeams::Get().logEventAction) action("energy", "click", 1);
    auto* copy = popup ? engine::Instantiate(popup, parent) : nullptr;
    auto* panel = copy ? copy->GetComponentInChildren<EnergyPanelController>() : nullptr;
    // Covers an empty template as well as a copy that lacks the component; such a copy is
    // destroyed again so that no popup without a controller stays on the screen.
    if (!panel) {
        engine::Log::Error("Energy shop: the popup template has no EnergyPanelController");
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    panel->onBuyCompleted = std::move(onBuyCallback);
    if (auto* ui = UIController::Instance()) {
        ui->SetUIEnergy(panel);
        panel->Pushed(UIType::EnergyPanel);
    }
    return panel;
}

void EnergyPanelController::Link() {
    PopupLinks::spawnEnergyPanel = [](engine::GameObject* parent, std::function<void()> onBuy) {
        Spawn(Template(), parent, std::move(onBuy));
    };
}

void EnergyPanelController::Start() {
    auto* video = videoRewardBtn.get();
    // All three must hold: a video is ready, the canShowAds link is set, and it agrees to this
    // slot. The link is tested before it is called, so an unset one simply means no video.
    const bool canVideo = PopupLinks::RewardVideoReady() && LevelSeams::Get().canShowAds &&
                          LevelSeams::Get().canShowAds(adsName);
    if (canVideo) {
        if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", Lower(adsName));
        if (video) {
            video->gameObject()->SetActive(true);
            video->interactable = true;
        }
    } else {
        if (video) {
            video->gameObject()->SetActive(false);
            video->interactable = false;
        }
        // With the video button hidden, the refill button moves down from the y of -40 set in
        // Template to -112, towards the gap.
        if (auto* refill = refillBtn.get())
            if (auto* rt = refill->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, -112});
    }
    if (auto* refill = refillBtn.get()) refill->interactable = true;
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    if (auto* anim = buyEnergyAnim.get()) anim->Play("Appear", -1, 0.0f);
}

void EnergyPanelController::OnClickBuyEnergy() {
    // Ignores taps that arrive while the popup is closing, so that a second tap cannot charge the
    // rubies again.
    if (closing()) return;
    auto* data = DataController::Instance.get();
    if (!data) return;
    // A balance equal to RefillCost is enough and leaves 0.
    if (data->Ruby() < RefillCost) {
        // onBuyCompleted also selects where rubies are sold: with a callback the shop panel opens,
        // without one a ruby popup is placed beside this one, the panel's own template before the
        // level's. Nothing is charged, and this popup stays open.
        if (onBuyCompleted) {
            OfferLinks::OpenShopPanel(3);
        } else if (endgameRubyPanelTemplate) {
            engine::Instantiate(endgameRubyPanelTemplate, gameObject()->parent());
        } else if (const auto& inLevel = LevelSeams::Get().buyRubyPanel) {
            engine::Instantiate(inLevel, gameObject()->parent());
        } else {
            engine::Log::Warning("Energy shop: no ruby popup to open here");
        }
        return;
    }
    data->SetRuby(data->Ruby() - RefillCost);
    const auto& level = LevelSeams::Get();
    if (level.logResourceSpend) level.logResourceSpend(data->GetMaxPassedLevelToInt(), "ruby", "energy_panel", RefillCost);
    if (level.logEventSpend) level.logEventSpend(RefillCost, "ruby", "buy_item");
    if (level.logEventAction) level.logEventAction("energy", "fill", 5);
    // Sets the energy to the maximum and does not add to it: 3 of 5 becomes 5, for the same price
    // as from 0. The single SaveData that follows stores the payment and the energy together.
    data->SetEnergy(MaxEnergyPreference());
    data->SaveData();
    if (onBuyCompleted) onBuyCompleted();
    Close();
}

void EnergyPanelController::OnClickShowVideo() {
    if (closing()) return;
    engine::GameObject* parent = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
    if (!parent) parent = gameObject()->parent();
    // Both buttons go off so that neither a second video nor a refill can be started while this
    // one plays.
    if (auto* v = videoRewardBtn.get()) v->interactable = false;
    if (auto* r = refillBtn.get()) r->interactable = false;
    if (!PopupLinks::showVideoReward) {
        engine::Log::Warning("Energy shop: no rewarded video link");
        return;
    }
    // The callbacks can run after the popup is destroyed. The reference then gives null where a
    // captured this would dangle, and slot is a copy because adsName would be gone with the panel.
    engine::Ref<EnergyPanelController> self(this);
    const std::string slot = adsName;
    PopupLinks::showVideoReward(
        [self, slot] {
            if (auto* p = self.get()) {
                p->OnEarnReward();
            } else {
                // The popup went while the video played: the view is paid all the same.
                GrantVideoEnergy(slot);
            }
        },
        [self] {
            if (auto* p = self.get()) p->OnCloseAds();
        },
        "energy_panel", parent, true);
}

void EnergyPanelController::OnEarnReward() {
    // RewardStep grants the energy 0.1 s later, whereas the reward log below is called at once.
    StartRoutine(RewardStep());
    if (PopupLinks::adsLogReward)
        if (auto* data = DataController::Instance.get()) PopupLinks::adsLogReward(data->GetMaxPassedLevelToInt(), adsName);
}

engine::Routine EnergyPanelController::RewardStep() {
    co_await engine::WaitForSeconds(0.1f);
    GrantVideoEnergy(adsName);
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", Lower(adsName));
    if (onBuyCompleted) onBuyCompleted();
    Close();
}

// Static, so the video callback can pay the reward without a panel; the slot name comes in as a
// parameter for that reason. The watched-ad link is told even if there is no DataController to
// hold the energy.
void EnergyPanelController::GrantVideoEnergy(const std::string& adsName) {
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    auto* data = DataController::Instance.get();
    if (!data) return;
    data->IncreaseOneEnergy();
    data->SaveData();
}

void EnergyPanelController::Close() {
    if (auto* anim = buyEnergyAnim.get()) anim->Play("Disappear", -1, 0.0f);
    BeginClose();
}

engine::Template EnergyPanelController::Template() {
    // Each call of the returned function builds a new popup under parent, with its buttons bound
    // to that popup's own panel.
    return [](engine::GameObject* parent) {
        using B = DialogBuild;
        auto* root = B::Root(parent, "EnergyPanel");
        auto* panel = root->AddComponent<EnergyPanelController>();
        panel->buyEnergyAnim = root->GetComponent<engine::Animator>();
        auto* frame = B::Frame(root, {860, 900});
        B::Title(frame, {860, 900}, B::Loc("energy_panel_title"));
        engine::UiBuild::AddImage(frame, "EnergyIcon", "icon_energy", {0, 170}, {200, 200});
        B::Label(frame, "Text", B::Loc("energy_panel_text"), {0, 10}, {760, 100}, 38);
        auto* refill = B::Button(frame, "RefillBtn", "btn_green", {0, -112}, {460, 130},
                                 B::Loc("energy_panel_refill") , B::Call(panel, &EnergyPanelController::OnClickBuyEnergy));
        // The picture lies on top of the button, so it must not catch the taps meant for it.
        engine::UiBuild::AddImage(refill->gameObject(), "Ruby", "ruby", {150, 0}, {70, 70})->raycastTarget = false;
        // The video button sits below the refill button; without a video the refill moves to (0, -112).
        if (auto* rt = refill->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, -40});
        auto* video = B::Button(frame, "VideoBtn", "btn_video", {0, -220}, {460, 130},
                                B::Loc("energy_panel_video"), B::Call(panel, &EnergyPanelController::OnClickShowVideo));
        // Start and the click handlers reach the buttons through these two references and skip a
        // button whose reference is empty.
        panel->refillBtn = refill;
        panel->videoRewardBtn = video;
        B::Button(frame, "CloseBtn", "btn_close", {370, 390}, {90, 90}, "",
                  B::Call(panel, &EnergyPanelController::OnClickCloseEnergyPanel));
        return root;
    };
}

}  // namespace jambry
