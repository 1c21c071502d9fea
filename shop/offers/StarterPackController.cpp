/*
 * Decides whether the starter pack is on sale and at which discount, keeps its hub icon up to
 * date, and opens and grants the pack. One stored stamp starts two windows laid end to end, first
 * the 80 % pack and then the 90 % pack. CalculateTimeAndDisplay caches the stamp and the length of
 * the current window, and Update counts down from those cached values. The popup's buy handler
 * comes back here, through the live icon or straight to the static GrantPack, which records the
 * purchase so that CanDisplayPack turns the offer down afterwards.
 */
#include "shop/offers/StarterPackController.h"

#include "core/scenes/HubCaption.h"
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/PopupLinks.h"
#include "core/TextParse.h"
#include "engine/Localization.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shop/ShopLinks.h"
#include "shop/packs/IAPPackHelper.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "shop/offers/OfferBuild.h"
#include "shop/offers/StarterPackPanelController.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopEffects.h"

#include <fmt/format.h>

#include <cmath>

namespace jambry {

namespace {
// Unix seconds at which the sale began; 0 when none was stored.
double Stamp() { return engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_HASH, 0); }
double L80() { return IAPPackHelper::GetPackLifeTime(StarterPackController::kPack80); }
double L90() { return IAPPackHelper::GetPackLifeTime(StarterPackController::kPack90); }
// The discount badge of a pack ("50%\noff" in English); empty when it is no cheaper.
std::string SaleTag(const std::string& packId) {
    const int percent = StarterPackController::DiscountPercent(packId);
    if (percent <= 0) return {};
    return TextParse::FormatIndexed(engine::Localization::Get("offer_sale_tag"), {std::to_string(percent)});
}
}  // namespace

void StarterPackController::Awake() { Instance = engine::Ref<StarterPackController>(this); }
void StarterPackController::OnDestroy() {
    // Clears the shared reference only if it still points here, so an icon destroyed late does not
    // unregister its successor.
    if (Instance.get() == this) Instance = {};
}
void StarterPackController::Start() { CalculateTimeAndDisplay(); }

// With a compared price of 4.99 and a pack price of 2.50 this gives 2.49 * 100 / 4.99 = 49.9,
// shown as 49.
int StarterPackController::DiscountPercent(const std::string& packId) {
    const double was = IAPPackHelper::GetPackPrice(StarterPackPanelController::kComparedPack);
    const double now = IAPPackHelper::GetPackPrice(packId);
    if (was <= 0 || now <= 0 || now >= was) return 0;
    // Rounded down, so the badge never promises more than the prices give (cents, against float steps).
    return static_cast<int>(std::floor((was - now) * 100 / was + 1e-6));
}

// Needs save data, progress on level 1-7, no earlier purchase and a stamp younger than both
// windows together. A missing stamp reads as 0, which makes the age the whole Unix time, so the
// offer counts as long over.
bool StarterPackController::CanDisplayPack() {
    auto* data = DataController::Instance.get();
    if (!data || data->GetLevelState(1, 7) <= 0) return false;
    if (engine::PlayerPrefs::GetInt(kBoughtKey, 0) != 0) return false;
    return DataController::NowUtc() - Stamp() < L80() + L90();
}

// True once the first window is over, for players whose recorded spending is below 0.1. It does
// not check the end of the second window; CanDisplayPack does. Missing save data counts as no
// spending.
bool StarterPackController::ShouldOffer90PercentSale() {
    const double s = Stamp();
    auto* data = DataController::Instance.get();
    const float value = data ? data->UserIapValue() : 0.f;
    return s != 0 && DataController::NowUtc() - s > L80() && value < 0.1f;
}

// 3725 seconds give 1 hour, 62 minutes modulo 60 = 2 and 5 seconds, so "1h 2m 5s"; 125 seconds
// give "2m 5s".
std::string StarterPackController::Countdown(double remaining) {
    const int hours = static_cast<int>(std::trunc(remaining / 3600));
    const int minutes = static_cast<int>(std::trunc(std::fmod(remaining / 60, 60)));
    const int seconds = static_cast<int>(std::trunc(std::fmod(remaining, 60)));
    if (hours <= 0) return fmt::format("{}m {}s", minutes, seconds);
    return fmt::format("{}h {}m {}s", hours, minutes, seconds);
}

// Call this again whenever the stamp, the purchase mark or the spending may have changed: it is
// what moves the icon from one window to the next. The popup does so as it closes.
void StarterPackController::CalculateTimeAndDisplay() {
    packTimeStamp = Stamp();
    auto* btn = starterPackBtn.get();
    if (!CanDisplayPack()) {
        if (btn) btn->SetActive(false);
        return;
    }
    const bool ninety = ShouldOffer90PercentSale();
    // Both lengths count from the same stamp, so the second window ends at the sum of the two.
    packLifeTime = ninety ? L80() + L90() : L80();
    if (auto* t = saleTag.get()) t->text = SaleTag(ninety ? kPack90 : kPack80);
    // Hides the icon from paying players in the second window. With windows of 100 and 50 seconds
    // and an age of 120, a non-payer has 150 - 120 = 30 seconds left, while a payer stays on the
    // first window at 100 - 120 = -20.
    if (btn) btn->SetActive(packTimeStamp + packLifeTime - DataController::NowUtc() > 0);
}

void StarterPackController::Update() {
    if (engine::Time::time() <= 1) return;
    auto* btn = starterPackBtn.get();
    auto* label = starterPackCountdown.get();
    // A hidden icon needs no text, so the work stops here while the button or one of its parents
    // is inactive.
    if (!btn || !btn->activeInHierarchy() || !label) return;
    label->text = Countdown(packTimeStamp + packLifeTime - DataController::NowUtc());
}

void StarterPackController::OnClickOpenPanel() {
    const double now = engine::Time::time();
    // Drops a second tap within half a second, which would otherwise stack two popups. The initial
    // -1 means no tap yet and never blocks.
    if (clickTimeStamp >= 0 && now - clickTimeStamp < 0.5) return;
    clickTimeStamp = now;
    OpenPackPanel();
}

void StarterPackController::OpenPackPanel() {
    if (ShopLinks::logEventAction) ShopLinks::logEventAction("starter_pack", "open", 1);
    // The discount is worked out again at opening, so the popup follows the clock even if the icon
    // was last refreshed in the first window.
    const auto& tpl = starterPackPanels[ShouldOffer90PercentSale() ? 1 : 0];
    if (tpl) engine::Instantiate(tpl, cameraCanvas ? cameraCanvas.get() : gameObject());
    // Every opening is stamped, taps on the icon included; HasDisplayedPackToday reads this value.
    engine::PlayerPrefs::SetFloat(STARTER_PACK_OPEN_TIMESTAMP, static_cast<float>(DataController::NowUtc()));
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
}

// Static, so that a popup can still grant the pack when no icon exists. Without save data nothing
// is granted or marked.
void StarterPackController::GrantPack(int rubies, engine::GameObject* origin, const engine::Template& itemEffect) {
    auto* data = DataController::Instance.get();
    if (!data) return;
    data->SetRemoveAds(1);
    data->SetMark(kBoughtKey, 1);  // saved below with what it bought
    if (auto* energy = engine::FindObjectOfType<EnergyController>()) energy->PlayUnlimitedEnergyEffect();
    data->AddUnlimitedEnergy(120);
    data->SetRuby(data->Ruby() + rubies);
    const auto ids = data->GetAllItemIds();
    for (int id : ids) data->AddItem(id, 3);
    // Saved after the purchase mark and all the goods are set, so they are written together, and
    // before the effects, which change nothing that was bought.
    data->SaveData();
    if (PopupLinks::increaseGem) PopupLinks::increaseGem(ShopEffects::PositionOf(origin), rubies);
    // Three flying icons per kind of item, at most 30: 5 kinds send 15, while 12 kinds would send
    // 36 and are cut to 30.
    if (origin) ShopEffects::Fly(itemEffect, origin, origin->parent(), nullptr, std::min<int>(3 * static_cast<int>(ids.size()), 30), 0.3f);
    if (ShopLinks::logEventAction) ShopLinks::logEventAction("starter_pack", "buy_sucess", 1);
    if (PopupLinks::logEventEarn) PopupLinks::logEventEarn(rubies, "ruby", "buy_IAP");
}

void StarterPackController::OnClickBuyPack() {
    GrantPack(rubyAmount, starterPackBtn.get(), itemEffectTemplate);
    // Hidden at once, without waiting for the next CalculateTimeAndDisplay.
    if (auto* btn = starterPackBtn.get()) btn->SetActive(false);
}

// Compares calendar days, not a span of 24 hours: a popup opened just before midnight no longer
// counts just after it. The year is compared too because day numbers repeat, and a missing stamp
// falls in 1970 and so never matches.
bool StarterPackController::HasDisplayedPackToday() const {
    const double opened = engine::PlayerPrefs::GetFloat(STARTER_PACK_OPEN_TIMESTAMP, 0);
    const auto a = DataController::ConvertFromUnixTime(DataController::NowUtc());
    const auto b = DataController::ConvertFromUnixTime(opened);
    return a.Year() == b.Year() && a.DayOfYear() == b.DayOfYear();
}

engine::Template StarterPackController::PanelTemplate(const std::string& productId, const std::string& tag) {
    // Captures copies, because the template runs long after the caller's strings may be gone. The
    // badge text therefore stays as it was when the template was made.
    return [productId, tag](engine::GameObject* parent) {
        auto* root = OfferBuild::PopupRoot(parent, "StarterPackPanel");
        auto* panel = root->AddComponent<StarterPackPanelController>();
        // Set before the panel's Start reads it to pick the price and the sale window.
        panel->packId = productId;
        auto* frame = OfferBuild::Frame(root, "Frame", "offer_frame", {960, 1300});
        OfferBuild::Label(frame, "Title", OfferBuild::Loc("starter_pack_title", "Starter Pack"), {0, 520}, {800, 110}, 64);
        OfferBuild::Button(frame, "CloseBtn", "btn_close", {420, 590}, {100, 100}, "",
                           OfferBuild::Call(panel, &StarterPackPanelController::OnClickClosePanel));
        engine::UiBuild::AddImage(frame, "Art", "offer_starter", {0, 230}, {520, 360})->raycastTarget = false;
        engine::UiBuild::AddImage(frame, "Tag", "offer_sale_tag", {330, 330}, {160, 160})->raycastTarget = false;
        OfferBuild::Label(frame, "TagText", tag, {330, 330}, {140, 120}, 36);
        OfferBuild::Label(frame, "Contents",
                          OfferBuild::Loc("starter_pack_text", "2 hours of unlimited energy, 200 rubies and 3 of every booster"),
                          {0, -40}, {820, 160}, 40);
        panel->OldPriceText = OfferBuild::Label(frame, "OldPrice", ShopBuilder::PriceLabel(panel->oldPackId), {0, -170}, {400, 70}, 40);
        panel->countDownText = OfferBuild::Label(frame, "CountDown", "", {0, -250}, {820, 70}, 38);
        auto* buy = ShopBuilder::StoreButton(frame, "BuyBtn", productId, {0, -440}, {440, 140},
                                             OfferBuild::Call(panel, &StarterPackPanelController::OnClickBuy));
        // Hands the store button's price label to the panel, so Start can replace its text with
        // the store's price.
        panel->NewPriceText = buy->priceTextTMP;
        ShopEffects::InkLabels(frame);
        return root;
    };
}

StarterPackController* StarterPackController::Build(engine::GameObject* parent, engine::Vec2 pos,
                                                    engine::GameObject* cameraCanvas) {
    auto* holder = engine::GameObject::Create("StarterPack", parent);
    engine::RectTransform::Stretch(holder);
    // The component sits beside the button, not on it, so hiding the button does not disable the
    // component that has to show it again.
    auto* icon = engine::GameObject::Create("StarterPackController", holder)->AddComponent<StarterPackController>();
    auto* btn = OfferBuild::Button(holder, "StarterPackBtn", "icon_starter_pack", pos, {150, 150}, "",
                                   OfferBuild::Call(icon, &StarterPackController::OnClickOpenPanel));
    icon->starterPackBtn = btn->gameObject();
    icon->starterPackCountdown = OfferBuild::Label(btn->gameObject(), "CountDown", "", {0, -92}, {240, 44}, 28);
    HubCaption::Plate(icon->starterPackCountdown.get());
    icon->saleTag = OfferBuild::Label(btn->gameObject(), "SaleTag", SaleTag(kPack80), {50, 50}, {100, 70}, 24);
    icon->cameraCanvas = cameraCanvas;
    icon->itemEffectTemplate = FlyingIconTemplate("icon_item");
    icon->starterPackPanels = {PanelTemplate(kPack80, SaleTag(kPack80)), PanelTemplate(kPack90, SaleTag(kPack90))};
    // Starts hidden; Start shows it once the sale window has been checked.
    btn->gameObject()->SetActive(false);
    return icon;
}

}  // namespace jambry
