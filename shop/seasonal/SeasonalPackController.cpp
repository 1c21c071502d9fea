/*
 * Runs each family's hub icon against two limits: the event window, read from the event data, and
 * a 48-hour deadline kept in the preferences. BuildAll makes the icons hidden; CheckBuyPack then
 * tests the window and the bought cards, and CalculateTimeAndDisplay moves the deadline and
 * decides whether the button shows. Update counts down and hides the button when time runs out.
 * Live icons share one list, through which Find lets a closing popup reach its icon, and the popup
 * uses the same static helpers, so both judge time and purchases alike.
 */
#include "shop/seasonal/SeasonalPackController.h"

#include "core/scenes/HubCaption.h"
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/PlayerClassifyController.h"
#include "core/ToolHelper.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/seasonal/SeasonalPackPanelController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace jambry {

double SeasonalPackController::NowLocal() { return DataController::ConvertToUnixTime(engine::Clock::Now()); }

engine::DateTime SeasonalPackController::ParseBound(const std::string& text, const char* family, const char* which) {
    // Zero ticks stand for unreadable text. As a start bound that lets the present time through;
    // as an end bound it keeps the window shut.
    engine::DateTime d = ToolHelper::ToDateTime(text, '/', ':', ',');
    // The key includes the text itself, so a bound that changes to another bad value is reported
    // again.
    static std::set<std::string> told;  // one line per bad bound in a run
    if (d.ticks == 0 && told.insert(std::string(family) + which + text).second)
        engine::Log::Warning("Seasonal offer {}: {} \"{}\" is no year/month/day date", family, which, text);
    return d;
}

// 3725.8 seconds give " 01:02:05" and 3599 give " 59:59". Hours aren't split into days, so a full
// 48 hours reads " 48:00:00". Both Update methods return before calling this with zero or less.
std::string SeasonalPackController::CountdownText(double remaining) {
    const long long s = static_cast<long long>(std::trunc(remaining));
    const long long h = s / 3600;
    const long long m = static_cast<long long>(std::trunc(remaining / 60)) % 60;
    const long long sec = s % 60;
    char buf[48];
    if (remaining >= 3600)
        std::snprintf(buf, sizeof buf, " %02lld:%02lld:%02lld", h, m, sec);
    else
        std::snprintf(buf, sizeof buf, " %02lld:%02lld", m, sec);
    return buf;
}

float SeasonalPackController::RefreshDeadline(const SeasonalFamily& family, double now) {
    const float stored = engine::PlayerPrefs::GetFloat(family.deadlineKey, 0);
    // The step is added to the old deadline, not to the current time: a stored 800,000,000 checked
    // at 800,000,100 becomes 800,172,800. A deadline still ahead is left alone.
    if (now >= stored)
        engine::PlayerPrefs::SetFloat(family.deadlineKey,
                                      static_cast<float>(static_cast<double>(stored) + SeasonalFamily::DeadlineStep));
    return engine::PlayerPrefs::GetFloat(family.deadlineKey, 0);
}

std::array<int, 4> SeasonalPackController::BoughtFlags(const SeasonalFamily& family) {
    std::array<int, 4> flags{};
    // Entry 0 belongs to card 1, hence the i + 1. A card with no stored flag counts as unbought.
    for (int i = 0; i < 4; ++i) flags[static_cast<std::size_t>(i)] = engine::PlayerPrefs::GetInt(family.ProductId(i + 1), 0);
    return flags;
}

SeasonalPackController* SeasonalPackController::Find(const std::string& holiday) {
    for (auto& ref : icons_)
        if (auto* icon = ref.get(); icon && icon->family && holiday == icon->family->holiday) return icon;
    return nullptr;
}

void SeasonalPackController::Awake() { icons_.emplace_back(this); }

void SeasonalPackController::OnDestroy() {
    // Clears out references whose icon is already gone along with this one.
    std::erase_if(icons_, [this](const engine::Ref<SeasonalPackController>& r) { return !r || r.get() == this; });
}

void SeasonalPackController::Start() {
    // The window must be read first, because CheckBuyPack compares the clock with it.
    ReadWindow();
    CheckBuyPack();
}

void SeasonalPackController::ReadWindow() {
    auto* pc = PlayerClassifyController::Instance.get();
    if (!pc || !family) return;
    const EventSetting& s = family->Setting(pc->eventData);
    timeStart = ParseBound(s.timeStart, family->classPrefix, "start");
    timeEnd = ParseBound(s.timeEnd, family->classPrefix, "end");
}

bool SeasonalPackController::CanDisplayPack() const {
    const engine::DateTime now = engine::Clock::Now();
    // The start belongs to the window and the end doesn't: at exactly timeEnd the offer is over.
    return now >= timeStart && now < timeEnd;
}

void SeasonalPackController::CheckBuyPack() {
    auto* btn = vdPackBtn.get();
    if (!family) return;
    // This return and the one for four bought cards come before the deadline is touched, so from
    // here it moves only inside the window and with a card left to sell.
    if (!CanDisplayPack()) {
        if (btn) btn->SetActive(false);
        return;
    }
    idPack = BoughtFlags(*family);
    if (std::all_of(idPack.begin(), idPack.end(), [](int f) { return f == 1; })) {
        if (btn) btn->SetActive(false);
        return;
    }
    CalculateTimeAndDisplay();
}

void SeasonalPackController::CalculateTimeAndDisplay() {
    if (!family) return;
    const double now = NowLocal();
    packTimeStamp = RefreshDeadline(*family, now);
    auto* pc = PlayerClassifyController::Instance.get();
    const bool eventPack = pc && family->Setting(pc->eventData).eventPack;
    // The icon needs the event switched on, its start passed and the first-show preference at 1.
    // The window's end and the bought cards are tested in CheckBuyPack, so ShowIcon, which comes
    // straight here, goes by these three conditions alone.
    const bool show = eventPack && now - DataController::ConvertToUnixTime(timeStart) > 0 &&
                      engine::PlayerPrefs::GetInt(family->firstShowKey, 0) == 1;
    if (auto* btn = vdPackBtn.get()) btn->SetActive(show);
}

void SeasonalPackController::Update() {
    auto* btn = vdPackBtn.get();
    if (!btn) return;
    const double remaining = packTimeStamp - NowLocal();
    // Update only hides the button; showing it again takes another CheckBuyPack or ShowIcon.
    if (remaining <= 0) {
        if (btn->activeSelf()) btn->SetActive(false);
        return;
    }
    auto* label = vdPackCountdown.get();
    if (engine::Time::time() > 1 && label && btn->activeInHierarchy() && label->gameObject()->activeInHierarchy())
        label->text = CountdownText(remaining);
}

void SeasonalPackController::OnClickOpenPanel() {
    const float now = static_cast<float>(engine::Time::time());
    // The initial -1 lets the first tap through at any time. A dropped tap doesn't restart the
    // half second: of taps at 10.0, 10.3 and 10.6, the first and third open the popup.
    if (clickTimeStamp >= 0 && now - clickTimeStamp < 0.5f) return;
    clickTimeStamp = now;
    OpenPackPanel();
}

void SeasonalPackController::OpenPackPanel() {
    if (!family) return;
    platform::Services::analytics().LogEvent(family->deadlineKey, {{"open", 1}});
    const engine::Template popup = vdPanelTemplates ? vdPanelTemplates : SeasonalPackPanelController::Template(*family);
    engine::Instantiate(popup, OfferLinks::CameraCanvas());
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
}

void SeasonalPackController::OnBuy() {
    if (auto* btn = vdPackBtn.get()) btn->SetActive(false);
}

void SeasonalPackController::BuildAll(engine::GameObject* hosts, engine::GameObject* buttons) {
    for (const auto& f : SeasonalFamily::All()) {
        // The controller sits on an object of its own, so hiding the button doesn't switch off the
        // controller with it.
        auto* host = engine::GameObject::Create(std::string(f.classPrefix) + "PackController", hosts);
        auto* icon = host->AddComponent<SeasonalPackController>();
        // Keeps the address of the shared entry, so the loop has to bind by reference; a copy
        // would be gone after its turn.
        icon->family = &f;
        // Needs the family set above, as ReadWindow returns at once without one.
        icon->ReadWindow();
        auto* btn = DialogBuild::Button(buttons, std::string(f.classPrefix) + "PackBtn", "season_icon", {0, 0}, {140, 140},
                                       "", DialogBuild::Call(icon, &SeasonalPackController::OnClickOpenPanel));
        icon->vdPackBtn = btn->gameObject();
        icon->vdPackCountdown = DialogBuild::Label(btn->gameObject(), "Countdown", "", {0, -86}, {180, 44}, 28);  // within the screen at the left column
        HubCaption::Plate(icon->vdPackCountdown.get());
        btn->gameObject()->SetActive(false);
    }
}

}  // namespace jambry
