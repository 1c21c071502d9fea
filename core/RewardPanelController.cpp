/*
 * Shows a set of rewards in a popup and pays it into the player's data. Init builds the entries
 * and rows and offers either a plain claim or a choice that includes a video for double; claiming,
 * earning the video reward and hiding an unclaimed popup all end in OnClickClaim. canClaimReward
 * is set by Init and cleared by the first claim, which keeps a set from being paid twice. multiple
 * is 1 until a video reward makes it 2, and the grant methods read it. open_ lets Close act once
 * per opening.
 */
#include "core/RewardPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/FlyingIcon.h"
#include "core/PopupLinks.h"
#include "core/RewardItemController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace jambry {

namespace {


void Play(engine::GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* anim = obj->GetComponent<engine::Animator>()) anim->Play(state, -1, 0.0f);
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Multiplies in 64 bits and clamps, so 2,000,000,000 doubled becomes 2,147,483,647 and does not
// wrap to a negative amount.
int Times(int amount, int m) {
    long long v = static_cast<long long>(amount) * m;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Add(int a, int b) {
    long long v = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The function is taken by value, so the coroutine keeps its own copy through the wait after the
// caller's temporary is gone.
engine::Routine AfterSeconds(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSeconds(seconds);
    fn();
}

}  // namespace

void RewardPanelController::Init(int _goldAmount, int _rubyAmount, int _unlimitEnergyTime,
                                 const std::vector<int>& _itemIds, const std::vector<int>& _itemAmounts,
                                 bool canDouble, const std::string& adsName_, std::function<void()> closeCallBack) {
    auto* ui = UIController::Instance();
    // A set still open is replaced: its rows go and its stack entry is reused.
    bool replacing = canClaimReward && open_;
    ClearRows();
    // Stops a delayed hide or doubled claim of the previous set; a hide still waiting from Close
    // would switch off the panel that is about to open.
    StopAllRoutines();
    // The entry is taken off only while this popup is the current one, so another panel's entry
    // stays.
    if (replacing && ui && ui->GetCurrentUi() == UIType::RewardPanel) ui->PopUiOutStack();

    multiple = 1;
    tmpItemIds.clear();
    canClaimReward = true;
    if (ui) ui->SetUIReward(this);
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popUpClip);
    onCloseCallback = std::move(closeCallBack);
    // Cleared on each Init, so a caller that needs a grant check has to set it after this call.
    onGrant = {};

    if (_goldAmount > 0) tmpItemIds.emplace_back(GoldId, _goldAmount);
    if (_rubyAmount > 0) tmpItemIds.emplace_back(RubyId, _rubyAmount);
    if (_unlimitEnergyTime > 0) tmpItemIds.emplace_back(UnlimitedEnergyId, _unlimitEnergyTime);
    // An item without a matching amount gets 0, and surplus amounts are ignored.
    for (size_t i = 0; i < _itemIds.size(); ++i)
        tmpItemIds.emplace_back(_itemIds[i], i < _itemAmounts.size() ? _itemAmounts[i] : 0);

    // The rows are only the display. Claiming walks tmpItemIds, so a row that could not be made
    // does not cost the player its reward.
    for (const auto& entry : tmpItemIds) {
        if (!itemReward) break;
        engine::GameObject* row = engine::Instantiate(itemReward, rewardLayer.get());
        if (!row) continue;
        if (auto* item = row->GetComponent<RewardItemController>()) item->Init(entry.itemId(), entry.itemQuantity());
        goList.emplace_back(row);
    }

    adsName = adsName_;
    // Decided once per opening: a video that becomes ready later does not bring up the double
    // button.
    doubling_ = canDouble && PopupLinks::RewardVideoReady();
    Show(claimBtn, !doubling_);
    Show(claim1Btn, doubling_);
    Show(videoRewardBtn, doubling_);
    if (doubling_)
        if (auto* b = videoRewardBtn.get())
            if (auto* button = b->GetComponent<engine::Button>()) button->interactable = true;

    open_ = true;
    BringToFront();
    Show(rewardPanel, true);
    Play(rewardPanel.get(), "Appear");
    if (doubling_ && PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", Lower(adsName));
}

void RewardPanelController::OnClickWatchAds() {
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Reward popup: no rewarded video service");
        return;
    }
    // The popup may be destroyed while the video plays, so the callbacks hold a reference that
    // they check and not a bare this.
    engine::Ref<RewardPanelController> self(this);
    engine::GameObject* parent = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
    PopupLinks::showVideoReward([self] { if (auto* p = self.get()) p->OnEarnReward(); },
                                [self] { if (auto* p = self.get()) p->OnCloseAds(); }, "reward_panel", parent, true);
}

void RewardPanelController::OnEarnReward() {
    auto* data = Data();
    if (PopupLinks::adsLogReward && data) PopupLinks::adsLogReward(data->GetMaxPassedLevelToInt(), adsName);
    engine::Ref<RewardPanelController> self(this);
    StartRoutine(AfterSeconds(0.1f, [self] {
        auto* p = self.get();
        // The set may have been claimed during the short wait, by the button or by hiding; then
        // there is nothing left to double.
        if (!p || !p->canClaimReward) return;
        // Must be set before the claim, since the grant methods multiply by it while paying.
        p->multiple = 2;
        if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(p->adsName);
        p->OnClickClaim();
    }));
}

void RewardPanelController::OnClickClaim() {
    if (!canClaimReward) return;
    // Cleared before anything is paid, so a second call during the payout returns at once.
    canClaimReward = false;
    auto* data = Data();
    int itemEntries = 0;
    if (onGrant) {
        auto mark = std::move(onGrant);
        onGrant = {};
        // The check runs at most once. When it answers false, the payment is skipped through the
        // null data, but the popup still closes and its callback runs.
        if (!mark()) {
            engine::Log::Warning("Reward popup: this reward was granted already; nothing is paid");
            data = nullptr;
        }
    }
    if (data) {
        for (const auto& entry : tmpItemIds) {
            int id = entry.itemId();
            int quantity = entry.itemQuantity();
            if (id == GoldId) {
                IncreaseGold(quantity);
            } else if (id == RubyId) {
                IncreaseRuby(quantity);
            } else if (id == UnlimitedEnergyId) {
                IncreaseEnergy(quantity);
            } else if (id == MaxEnergyId) {
                engine::PlayerPrefs::SetInt("MAX_ENERGY", 8);
                // Energy is set to 8 and not added to, so doubling makes no difference to this
                // reward.
                data->SetEnergy(8);
                if (auto* energy = engine::FindObjectOfType<EnergyController>()) energy->SetTextEnergyCount();
                data->SaveData(false);
            } else if (id == CustomerSkinId) {
                data->AddCustomerSkin(CustomerSkinId);
                engine::PlayerPrefs::SetInt("showoff_skin", 1);
            } else {
                InCreaseItem(id, quantity);
                // Counts entries and not quantities: one item with an amount of 5 sends one icon.
                ++itemEntries;
            }
        }
        if (itemEntries > 0) FlyItems(std::min(itemEntries, MaxFlyingIcons));
        // Saved before the popup closes, so the close callback starts from a state that already
        // holds the rewards.
        data->SaveData(false);
        engine::PlayerPrefs::Save();
    }
    ClearRows();
    Close();
    if (onCloseCallback) {
        // The callback may open this popup again, and Init would then replace onCloseCallback
        // while it runs; the copy keeps the running function alive.
        auto callback = onCloseCallback;
        callback();
    }
}

void RewardPanelController::FlyItems(int count) {
    engine::Vec3 start = transform().position();
    start.z -= 0.1f;
    for (int i = 0; i < count; ++i) {
        FlyingIcon::Flight flight;
        flight.start = start;
        flight.target = shopIcon;
        // Each icon is a little slower than the one before, which spreads them out: the first
        // takes 0.5 + 0.5 = 1 second, the fourth 0.68 + 0.68 = 1.36.
        flight.firstLeg = 0.5f + 0.06f * i;
        flight.secondLeg = 0.5f + 0.06f * i;
        flight.id = FlyingIcon::TweenId("item", i);
        FlyingIcon::Launch(flyItemIcon, gameObject()->parent(), std::move(flight));
    }
}

// Pays gold or ruby: 50 with a multiple of 2 is logged, flown and added as 100. The flight only
// shows the amount; the balance changes through SetRuby or SetGold, and OnClickClaim saves it
// afterwards.
void RewardPanelController::GrantCurrency(const char* currency, int amount, bool ruby) {
    auto* data = Data();
    if (!data) return;
    int total = Times(amount, multiple);
    if (PopupLinks::logEventEarn) PopupLinks::logEventEarn(total, currency, "reward");
    auto& flight = ruby ? PopupLinks::increaseGem : PopupLinks::increaseCoin;
    if (flight) flight(transform().position(), total);
    if (ruby)
        data->SetRuby(Add(data->Ruby(), total));
    else
        data->SetGold(Add(data->Gold(), total));
    if (PopupLinks::logResourceEarn)
        PopupLinks::logResourceEarn(data->GetMaxPassedLevelToInt(), currency, "reward_panel", total);
}

void RewardPanelController::IncreaseGold(int gold) { GrantCurrency("gold", gold, false); }

void RewardPanelController::IncreaseRuby(int ruby) { GrantCurrency("ruby", ruby, true); }

void RewardPanelController::IncreaseEnergy(int time) {
    auto* data = Data();
    if (!data) return;
    auto* energy = engine::FindObjectOfType<EnergyController>();
    if (energy) energy->StopAllRoutines();
    // The time is added even when the scene has no EnergyController, which is needed only for the
    // effect.
    data->AddUnlimitedEnergy(Times(time, multiple));
    if (energy) energy->PlayUnlimitedEnergyEffect();
}

void RewardPanelController::InCreaseItem(int itemId, int quantity) {
    auto* data = Data();
    if (!data) return;
    int q = Times(quantity, multiple);
    data->AddItem(itemId, q);
    if (PopupLinks::logResourceEarn)
        PopupLinks::logResourceEarn(data->GetMaxPassedLevelToInt(), data->GetItemName(itemId), "reward_panel", q);
}

// Hiding an unclaimed popup pays it at the current multiple, so dismissing it does not lose the
// reward.
void RewardPanelController::OnHide() {
    if (canClaimReward)
        OnClickClaim();
    else
        Close();
}

void RewardPanelController::ClearRows() {
    for (auto& row : goList)
        if (auto* r = row.get()) engine::Destroy(r);
    goList.clear();
}

void RewardPanelController::Close() {
    // A second call, such as hiding after a claim, must not take another panel's entry off the
    // stack.
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    Play(rewardPanel.get(), "Disappear");
    auto panel = rewardPanel;
    // The panel stays active for 0.2 seconds after "Disappear" starts, since switching it off at
    // once would cut the animation.
    StartRoutine(AfterSeconds(0.2f, [panel] { Show(panel, false); }));
}

}  // namespace jambry
