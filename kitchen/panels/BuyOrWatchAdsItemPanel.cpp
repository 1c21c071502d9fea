/*
 * Offers a player one continue item in return for rubies, owned stock or a rewarded video. Spawn
 * creates the popup and calls Init, which fills it and holds the game frozen; Start then connects
 * it to the game, the ruby balance and the end-game panel. Buying leads into UseItem, while a
 * video leads through OnEarnReward and OnCloseAds to UseAdsItem. The pressed_ flag lets only one
 * of use, video reward or close take effect, and each of them ends in HidePanel.
 */
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelData.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/ContinueItemTexts.h"
#include "kitchen/panels/EndGameItemPanel.h"
#include "kitchen/panels/LevelReports.h"

namespace jambry {

namespace {

// A negative index means no sprite is wanted and keeps the present image silently; an index past
// the end keeps it too, but logs a warning.
void SetSprite(engine::Image* image, const std::vector<std::string>& sprites, int index) {
    if (!image || index < 0) return;
    if (index >= static_cast<int>(sprites.size())) {
        engine::Log::Warning("Continue offer: no sprite {} ({} sprites)", index, sprites.size());
        return;
    }
    image->sprite = sprites[static_cast<size_t>(index)];
}

void SetPanelText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// Looks the controller up on first use and keeps it; while none is found, each call searches
// again.
GameController* BuyOrWatchAdsItemPanel::Game() {
    if (!gameController) gameController = engine::FindObjectOfType<GameController>();
    return gameController.get();
}

void BuyOrWatchAdsItemPanel::Init(int item) {
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    itemId = item;
    // Held only once, so a second Init does not take another hold that OnDestroy would not
    // release.
    if (hold_ == 0) hold_ = TimeFreeze::Hold("continue offer");
    UpdateRubyText();
    const auto texts = ContinueItemTexts::For(itemId, LevelReports::Current().ConditionType());
    SetPanelText(titleText.get(), ContinueItemTexts::Text(texts.title));
    SetPanelText(descriptionText.get(), ContinueItemTexts::Text(texts.description));
    SetPanelText(descriptionAdsText.get(), ContinueItemTexts::Text(texts.videoDescription));
    SetSprite(itemIcon.get(), itemSprites, texts.spriteIndex);
    SetSprite(itemIconAds.get(), itemAdsSprites, texts.spriteIndex);
    ShowStock();
    // Registered, so the back key declines the offer.
    if (auto* ui = UIController::Instance()) ui->SetUIWatchAdsOrBuyItem(this);
    ShowWithAppear();
}

BuyOrWatchAdsItemPanel* BuyOrWatchAdsItemPanel::Spawn(const engine::Template& popup, int item,
                                                      engine::GameObject* parent) {
    auto* copy = engine::Instantiate(popup, parent);
    auto* panel = copy ? copy->GetComponent<BuyOrWatchAdsItemPanel>() : nullptr;
    if (panel) panel->Init(item);  // registers it and holds the freeze
    return panel;
}

void BuyOrWatchAdsItemPanel::Start() {
    isWatchedAds = false;
    if (auto* game = Game()) game->SetIsShowAds(true);
    if (auto* dc = DataController::Instance.get()) {
        // The listener keeps the ruby text current while the popup is open, for example after a
        // purchase in the ruby shop. It captures a Ref, and OnDestroy removes it.
        engine::Ref<BuyOrWatchAdsItemPanel> self(this);
        rubyListener_ = dc->onDataChange.Add([self] {
            if (auto* p = self.get()) p->UpdateRubyText();
        });
    }
    endGameItemPanel = engine::FindObjectOfType<EndGameItemPanel>();
    auto& seams = LevelSeams::Get();
    // Without a canShowAds hook the slot counts as closed, and the ads_show event is not sent.
    const bool slotOpen = seams.canShowAds && seams.canShowAds(adsName);
    if (PopupLinks::RewardVideoReady() && slotOpen && !(endGameItemPanel && endGameItemPanel->hasWatchAds))
        if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", adsName);
    ShowStock();
}

void BuyOrWatchAdsItemPanel::OnDestroy() {
    if (auto* dc = DataController::Instance.get(); dc && rubyListener_) dc->onDataChange.Remove(rubyListener_);
    TimeFreeze::Release(hold_);
}

// Shows one of the two buttons: buy at a stock of 0 or less, use from 1 up.
void BuyOrWatchAdsItemPanel::ShowStock() {
    auto* dc = DataController::Instance.get();
    const int stock = dc ? dc->GetItemQuantity(itemId) : 0;
    SetPanelText(itemQuantityText.get(), std::to_string(stock));
    if (auto* b = buyItemBtn.get()) b->SetActive(stock <= 0);
    if (auto* u = useItemBtn.get()) u->SetActive(stock > 0);
}

void BuyOrWatchAdsItemPanel::UpdateRubyText() {
    if (auto* dc = DataController::Instance.get()) SetPanelText(rubyText.get(), std::to_string(dc->Ruby()));
}

// Grants the single press that may change anything. It fails once a press is taken or the popup is
// hiding, so a double tap cannot pay or apply the effect twice.
bool BuyOrWatchAdsItemPanel::TakePress() {
    if (pressed_ || hiding()) return false;
    pressed_ = true;
    return true;
}

void BuyOrWatchAdsItemPanel::OnClickBuyAndUseItem() {
    auto* dc = DataController::Instance.get();
    // Tests the press without taking it, so that after a detour to the ruby shop the player can
    // still buy here.
    if (!dc || pressed_ || hiding()) return;
    if (dc->Ruby() < ItemCost) {
        OnClickBuyRuby();
        return;
    }
    if (!TakePress()) return;
    auto& seams = LevelSeams::Get();
    if (seams.logEventSpend) seams.logEventSpend(ItemCost, "ruby", "buy_item");
    dc->SetRuby(dc->Ruby() - ItemCost);
    // The bought item goes into stock and UseItem takes it out again: with 50 rubies and a cost of
    // 30, rubies end at 20 and stock goes from 0 to 1 and back to 0.
    dc->AddItem(itemId, 1);
    LevelReports::LogResourceSpend("ruby", "item_panel", ItemCost);
    LevelReports::LogResourceEarn(LevelReports::ItemName(itemId), "item_panel", 1);
    pressed_ = false;  // the use below takes the press
    UseItem();
}

void BuyOrWatchAdsItemPanel::UseItem() {
    if (!TakePress()) return;
    // Marks the offer as used on the end-game panel; a later popup that finds the same panel then
    // sends no ads_show event.
    if (auto* router = endGameItemPanel.get()) router->hasWatchAds = true;
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    if (auto* dc = DataController::Instance.get()) {
        dc->UseItem(itemId, 1);
        // Comes after the item is taken, so on the buying path the payment and the use are saved
        // together.
        dc->SaveData();
    }
    LevelReports::LogResourceSpend(LevelReports::ItemName(itemId), "free_boost", 1);
    if (auto* game = Game()) EndGameItemPanel::ApplyFullEffect(*game, itemId);
    LevelReports::LogBooster(itemId);
    HidePanel();
}

void BuyOrWatchAdsItemPanel::OnClickWatchAds() {
    if (pressed_ || hiding()) return;
    if (auto* btn = videoRewardBtn.get())
        if (auto* b = btn->GetComponent<engine::Button>()) {
            if (!b->interactable) return;
            // Disabling the button blocks a second video request while pressed_ is still free; the
            // press is taken only in UseAdsItem, once the reward is earned.
            b->interactable = false;
        }
    ShowRewardedVideo();
}

void BuyOrWatchAdsItemPanel::ShowRewardedVideo() {
    // The callbacks can arrive after the popup is gone, so they go through a Ref and then do
    // nothing.
    engine::Ref<BuyOrWatchAdsItemPanel> self(this);
    if (!PopupLinks::showVideoReward) {
        engine::Log::Warning("Continue offer: no rewarded video service");
        if (auto* ui = UIController::Instance()) ui->SpawnNoAdsWarningInGame(gameObject()->parent());
        return;
    }
    PopupLinks::showVideoReward(
        [self] {
            if (auto* p = self.get()) p->OnEarnReward();
        },
        [self] {
            if (auto* p = self.get()) p->OnCloseAds();
        },
        adsName, gameObject()->parent(), false);
}

void BuyOrWatchAdsItemPanel::OnEarnReward() {
    if (PopupLinks::adsLogReward) PopupLinks::adsLogReward(LevelReports::HighestLevel(), adsName);
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", adsName);
    if (auto& log = LevelSeams::Get().logEventAction) log("free_boost", "received", 1);
    // Only notes the reward. The effect waits for OnCloseAds, so the reward call has to come
    // before the close call.
    isWatchedAds = true;
}

void BuyOrWatchAdsItemPanel::OnCloseAds() {
    if (!isWatchedAds) return;
    // Cleared before use, so a repeated close call does nothing; a video closed without a reward
    // stops at the check above.
    isWatchedAds = false;
    UseAdsItem();
}

// Like UseItem but with the video version of the effect, and without touching the stock.
void BuyOrWatchAdsItemPanel::UseAdsItem() {
    if (!TakePress()) return;
    if (auto* router = endGameItemPanel.get()) router->hasWatchAds = true;
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    if (auto* game = Game()) EndGameItemPanel::ApplyVideoEffect(*game, itemId);
    LevelReports::LogBooster(itemId);
    HidePanel();
}

void BuyOrWatchAdsItemPanel::OnClickBuyRuby() {
    // The popup's own shop template wins over the shared one. This popup stays open and its press
    // stays free.
    const engine::Template& tpl = buyRubyTemplate ? buyRubyTemplate : LevelSeams::Get().buyRubyPanel;
    if (!tpl) {
        engine::Log::Warning("Continue offer: the in-level ruby shop is not available");
        return;
    }
    auto* copy = engine::Instantiate(tpl, gameObject()->parent());
    if (auto* view = copy ? copy->GetComponent<UIView>() : nullptr)
        if (auto* ui = UIController::Instance()) ui->SetUIBuyRuby(view);
}

void BuyOrWatchAdsItemPanel::OnClickClose() {
    if (pressed_ || hiding()) return;
    pressed_ = true;
    // The game hears of the refusal before the popup hides; the freeze lasts until OnDestroy
    // releases it.
    if (auto* game = Game()) game->OnPlayerCancelItemPanel();
    HidePanel();
}

void BuyOrWatchAdsItemPanel::HidePanel() {
    // Every way out closes the popup once and takes its entry off the popup stack once.
    if (hiding()) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({0.2f, true, true, {}});
}

}  // namespace jambry
