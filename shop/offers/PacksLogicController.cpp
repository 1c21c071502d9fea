/*
 * Chooses which sale pack is on offer, shows its icon and decides when a popup may open unasked. A
 * player class from 1 to 4 owns two chains, each an origin pack followed by two sale levels. SetUp
 * walks those six in order, and Visit opens or checks each one's time window in preferences. The
 * first open window goes to PutOnSale, whose activePackIndex later selects the popup template. The
 * automatic path, CheckAndOpenPackPanel, weighs the starter pack first and then opens through the
 * same handler as a tap.
 */
#include "shop/offers/PacksLogicController.h"

#include "core/scenes/HubCaption.h"
#include "core/DataController.h"
#include "core/PlayerClassifyController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shop/ShopLinks.h"
#include "shop/offers/OfferBuild.h"
#include "shop/offers/PackPanelController.h"
#include "shop/offers/StarterPackController.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/panel/ShopBuilder.h"

#include <fmt/format.h>

#include <cmath>

namespace jambry {

namespace {
double Life(const std::string& id) { return id.empty() ? 0 : IAPPackHelper::GetPackLifeTime(id); }
bool Bought(const std::string& id) { return !id.empty() && engine::PlayerPrefs::GetInt(id, 0) == 1; }

engine::Routine CountdownLoop(engine::Ref<PacksLogicController> self, std::function<void(PacksLogicController&)> tick) {
    while (auto* s = self.get()) {
        tick(*s);
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Plays the icon's animation at random gaps of 3 to 12 seconds. The icon is chosen anew each time,
// since SetUp may have switched between them, and the routine ends when the chosen one no longer
// exists.
engine::Routine IconEffect(engine::Ref<engine::GameObject> origin, engine::Ref<engine::GameObject> discounted) {
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 12.0f));
        engine::GameObject* icon = discounted && discounted->activeSelf() ? discounted.get() : origin.get();
        if (!icon) co_return;
        if (auto* anim = icon->GetComponent<engine::Animator>()) anim->Play("Effect");
    }
}
}  // namespace

int PacksLogicController::PlayerClass() {
    auto* c = PlayerClassifyController::Instance.get();
    // Without a classifier the class is 0, which the callers treat as having no packs.
    return c ? c->GetPlayerClassifyLevel() : 0;
}

// Buying any one of the three packs counts for the chain. Its sale levels then drop out, while the
// origin pack can still come round.
bool PacksLogicController::ChainBought(int slot) const {
    const auto s = static_cast<std::size_t>(slot);
    return Bought(originPacksId[s]) || Bought(saleLevel1PacksId[s]) || Bought(saleLevel2PacksId[s]);
}

// Adds up the lives of the packs still in rotation, which is how long a full round takes. If all
// six lasted one day and the first chain were bought, the cycle would be 1 + 1 + 2 = 4 days.
double PacksLogicController::GetPackCycleTime() const {
    const int L = PlayerClass();
    if (L < 1 || L > 4) return 0;
    // Class L owns slots 2L-2 and 2L-1: class 1 has 0 and 1, class 4 has 6 and 7.
    const auto c1 = static_cast<std::size_t>(2 * L - 2), c2 = static_cast<std::size_t>(2 * L - 1);
    double cycle = Life(originPacksId[c1]) + Life(originPacksId[c2]);
    if (!ChainBought(static_cast<int>(c1))) cycle += Life(saleLevel1PacksId[c1]) + Life(saleLevel2PacksId[c1]);
    if (!ChainBought(static_cast<int>(c2))) cycle += Life(saleLevel1PacksId[c2]) + Life(saleLevel2PacksId[c2]);
    return cycle;
}

// Tells whether the pack's window is open, and starts a new one if it never had one or the last
// began more than a cycle ago. With a one-day life and a six-day cycle, a pack is on sale for the
// first day, closed until the sixth has passed, then starts again. Because it writes the stamp,
// call it only for a pack that may go on sale now.
bool PacksLogicController::Visit(const std::string& id, double cycle) const {
    if (id.empty()) return false;
    const std::string key = "time_stamp_" + id;
    const double now = DataController::NowUtc();
    double stamp = engine::PlayerPrefs::GetFloat(key, 0);
    if (stamp == 0 || now - stamp > cycle) {
        stamp = now;
        engine::PlayerPrefs::SetFloat(key, static_cast<float>(now));
        // Read back so that this check uses the stored float, the same value PutOnSale and the
        // popup will read.
        stamp = engine::PlayerPrefs::GetFloat(key, 0);
    }
    return Life(id) > now - stamp;
}

void PacksLogicController::PutOnSale(int slot, int level, int index) {
    const auto s = static_cast<std::size_t>(slot);
    activePack = level == 0 ? originPacksId[s] : level == 1 ? saleLevel1PacksId[s] : saleLevel2PacksId[s];
    activePackIndex = index;
    packTimeStamp = engine::PlayerPrefs::GetFloat("time_stamp_" + activePack, 0);
    packLifeTime = Life(activePack);
    if (auto* b = saleIcon.get()) b->SetActive(true);
    // Both sale levels share the second icon; the first is for origin packs.
    auto* icon = packIcons[level == 0 ? 0 : 1].get();
    // Without an icon the pack is still active, but countDownText stays empty and Tick does
    // nothing.
    if (!icon) return;
    icon->SetActive(true);
    countDownText = icon->GetComponentInChildren<engine::Text>(true);
}

void PacksLogicController::Start() { SetUp(); }

// Can be called again to choose afresh: it first hides the icons and clears the previous choice,
// so when no window is open nothing is left on offer.
void PacksLogicController::SetUp() {
    if (!packIcons[0] && !packIcons[1]) return;
    if (auto* b = saleIcon.get()) b->SetActive(false);
    for (auto& i : packIcons)
        if (auto* o = i.get()) o->SetActive(false);
    activePack.clear();
    activePackIndex = -1;
    countDownText = {};
    const int L = PlayerClass();
    if (L < 1 || L > 4) return;
    // Stops the loops of an earlier call, so repeated calls do not stack several tickers.
    StopAllRoutines();
    StartRoutine(IconEffect(packIcons[0], packIcons[1]));
    StartRoutine(CountdownLoop(engine::Ref<PacksLogicController>(this), [](PacksLogicController& p) { p.Tick(); }));
    const double cycle = GetPackCycleTime();
    const int c1 = 2 * L - 2, c2 = 2 * L - 1;
    const auto s1 = static_cast<std::size_t>(c1), s2 = static_cast<std::size_t>(c2);
    // The order is the rotation itself. Each return leaves later packs unvisited, so their windows
    // do not start while an earlier pack is on sale.
    if (Visit(originPacksId[s1], cycle)) return PutOnSale(c1, 0, 0);
    if (!ChainBought(c1)) {
        if (Visit(saleLevel1PacksId[s1], cycle)) return PutOnSale(c1, 1, 1);
        if (Visit(saleLevel2PacksId[s1], cycle)) return PutOnSale(c1, 2, 2);
    }
    if (Visit(originPacksId[s2], cycle)) return PutOnSale(c2, 0, 3);
    if (ChainBought(c2)) return;
    if (Visit(saleLevel1PacksId[s2], cycle)) return PutOnSale(c2, 1, 4);
    if (Visit(saleLevel2PacksId[s2], cycle)) return PutOnSale(c2, 2, 5);
}

void PacksLogicController::Tick() {
    auto* text = countDownText.get();
    if (!text) return;
    const double remaining = packTimeStamp + packLifeTime - DataController::NowUtc();
    // Stops at zero rather than going negative. Only the text changes here; moving on to the next
    // pack takes another SetUp.
    text->text = StarterPackController::Countdown(remaining > 0 ? remaining : 0);
}

engine::Template PacksLogicController::GetActiveSaleTemplate() const {
    const int L = PlayerClass();
    if (activePackIndex < 0 || L < 1 || L > 4) return {};
    // The index is chain * 3 + level. For class 3 and index 4 this gives level 1, chain 1 and slot
    // 2 * 3 + 1 - 2 = 5, the slot SetUp used for the second chain.
    const int level = activePackIndex % 3, chain = activePackIndex / 3;
    const auto slot = static_cast<std::size_t>(2 * L + chain - 2);
    return level == 0 ? originPacks[slot] : level == 1 ? salePacksLevel1[slot] : salePacksLevel2[slot];
}

void PacksLogicController::OnClickOpenPackPanel() {
    if (PlayerClass() < 1) return;
    // Only a pack that is on sale opens.
    const auto tpl = GetActiveSaleTemplate();
    if (activePack.empty() || !tpl) {
        engine::Log::Info("Sale packs: no pack on sale");
        return;
    }
    // Written only once a pack is sure to open, by tap or automatically, so a manual opening also
    // delays the next automatic one.
    engine::PlayerPrefs::SetFloat(kPackTimestamp, static_cast<float>(DataController::NowUtc()));
    auto* popup = engine::Instantiate(tpl, cameraCanvas ? cameraCanvas.get() : gameObject());
    if (auto* p = popup ? popup->GetComponent<PackPanelController>() : nullptr) p->shopBtn = shopBtn;
}

bool PacksLogicController::CheckWinLoseOpenCondition() {
    auto* c = PlayerClassifyController::Instance.get();
    return c && (c->winCount >= 3 || c->loseCount > 2);
}

// Up to 6 hours is always too soon and over 12 is always enough. Between them, say at 8 hours, the
// popup is allowed only after 3 wins or 3 losses on the classifier's counters, or with no energy
// left.
bool PacksLogicController::Spaced(double since) {
    if (!(since > 21600)) return false;
    auto* data = DataController::Instance.get();
    const bool relaxed = CheckWinLoseOpenCondition() || (data && data->Energy() == 0);
    return relaxed || since > 43200;
}

bool PacksLogicController::StarterDue() {
    const double since = DataController::NowUtc() -
                         engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_OPEN_TIMESTAMP, 0);
    return StarterPackController::CanDisplayPack() && Spaced(since);
}

// Checks class and timing only; whether a pack is really on sale is left to OnClickOpenPackPanel.
bool PacksLogicController::SaleDue() {
    if (PlayerClass() < 1) return false;
    return Spaced(DataController::NowUtc() - engine::PlayerPrefs::GetFloat(kPackTimestamp, 0));
}

bool PacksLogicController::CanOpenPackPanel() const {
    if (!packIcons[0] && !packIcons[1]) return false;
    return StarterDue() && SaleDue();
}

void PacksLogicController::CheckAndOpenPackPanel() {
    const double since = DataController::NowUtc() -
                         engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_OPEN_TIMESTAMP, 0);
    // A displayable starter pack last opened over 6 hours ago takes the turn even when it is not
    // due: at 8 hours without a relaxing condition, nothing opens. If it opened 3 hours ago, the
    // sale pack gets its chance.
    if (StarterPackController::CanDisplayPack() && since > 21600) {
        if (!StarterDue()) return;
        if (auto* icon = StarterPackController::Instance.get()) icon->OnClickOpenPanel();
        return;
    }
    if (SaleDue()) OnClickOpenPackPanel();
}

PacksLogicController* PacksLogicController::Build(engine::GameObject* parent, engine::Vec2 pos,
                                                  engine::GameObject* cameraCanvas) {
    auto* holder = engine::GameObject::Create("SalePacks", parent);
    engine::RectTransform::Stretch(holder);
    auto* logic = holder->AddComponent<PacksLogicController>();
    logic->cameraCanvas = cameraCanvas;
    const char* sprites[2] = {"icon_sale_pack", "icon_sale_pack_off"};
    for (int i = 0; i < 2; ++i) {
        auto* btn = OfferBuild::Button(holder, i == 0 ? "OriginPackBtn" : "SalePackBtn", sprites[i], pos, {150, 150}, "",
                                       OfferBuild::Call(logic, &PacksLogicController::OnClickOpenPackPanel));
        btn->gameObject()->AddComponent<engine::Animator>("offer_icon");
        HubCaption::Plate(OfferBuild::Label(btn->gameObject(), "CountDown", "", {0, -92}, {240, 44}, 28));
        // Both icons start hidden; PutOnSale shows the one that applies.
        btn->gameObject()->SetActive(false);
        logic->packIcons[static_cast<std::size_t>(i)] = btn->gameObject();
    }
    auto* badge = engine::UiBuild::AddImage(holder, "SaleIcon", "offer_sale_tag", {pos.x + 55, pos.y + 55}, {60, 60});
    // Lets taps on the badge reach the icon button beneath it.
    badge->raycastTarget = false;
    logic->saleIcon = badge->gameObject();
    badge->gameObject()->SetActive(false);
    // Classes 1 and 2 share the smaller packs, 3 and 4 the larger ones; two chains each.
    for (int slot = 0; slot < kSlots; ++slot) {
        // Slot 5, the second chain of class 3, gets tier 2 and chain 2, so its ids end in
        // "salepack22", "salepack22s1" and "salepack22s2". Ids and templates must fill the same
        // slot, because the choice uses one and the opening the other.
        const int tier = slot < 4 ? 1 : 2;
        const int chain = slot % 2 + 1;
        const std::string base = fmt::format("{}salepack{}{}", ShopBuilder::kProductPrefix, tier, chain);
        const auto s = static_cast<std::size_t>(slot);
        logic->originPacksId[s] = base;
        logic->saleLevel1PacksId[s] = base + "s1";
        logic->saleLevel2PacksId[s] = base + "s2";
        logic->originPacks[s] = PackPanelController::Template(base, false);
        logic->salePacksLevel1[s] = PackPanelController::Template(base + "s1", true);
        logic->salePacksLevel2[s] = PackPanelController::Template(base + "s2", true);
    }
    return logic;
}

}  // namespace jambry
