/*
 * Ties the season pass to its hub entry. Start reads the run's window and decides whether the
 * button shows, then Update refreshes the countdown about once a second and takes the button away
 * once the run is over. ShowInvitation leads a new run's player through OnInvitationTapped into
 * OpenPackPanel, and that tap is what lets the ordinary button appear later. The panel reports
 * back through onClosed, which re-evaluates both the button and the red dot. What outlasts a
 * session, such as the tutorial step and whether the pass was shown, lives in PlayerPrefs.
 */
#include "rewards/pass/EventPassController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/ItemEventPassDataController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassPanelController.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassSchedule.h"

namespace jambry {
namespace {
using engine::PlayerPrefs;

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->SetActive(on);
}
}  // namespace

void EventPassController::Awake() { instance = engine::Ref<EventPassController>(this); }

void EventPassController::OnDestroy() {
    // Clears the static reference only while it still points here, so a controller that registered
    // itself later in Awake is not dropped when this one goes.
    if (instance.get() == this) instance = {};
}

void EventPassController::Start() {
    EventPassClaims::Reset();
    if (EventPassSchedule::Active()) {
        // The window has to be read before CheckDoneEvent, because CalculateTimeAndDisplay
        // measures the time since timeStart.
        timeStart = EventPassSchedule::TimeStart();
        timeEnd = EventPassSchedule::TimeEnd();
        CheckDoneEvent();
        CheckNoti();
    } else {
        Show(epBtn, false);
    }
    energyController = engine::FindObjectOfType<EnergyController>();
}

bool EventPassController::CanDisplayPack() const { return EventPassSchedule::CanDisplayPack(isDoneEvent); }

void EventPassController::CheckDoneEvent() {
    if (CanDisplayPack()) CalculateTimeAndDisplay();
    else Show(epBtn, false);
}

void EventPassController::CalculateTimeAndDisplay() {
    // Runs before the end time is read, so packTimeStamp holds whatever end time is valid after
    // the expiry was recorded.
    EventPassSchedule::RecordExpiryIfDue();
    packTimeStamp = EventPassSchedule::EndTime();
    const double sinceStart = EventPassSchedule::NowLocal() - DataController::ConvertToUnixTime(timeStart);
    // HAS_SHOW becomes 1 in OnInvitationTapped, so until the invitation has been tapped this
    // button stays hidden even during a run.
    Show(epBtn, EventPassSchedule::Active() && sinceStart > 0 && PlayerPrefs::GetInt(EventPassSchedule::HAS_SHOW, 0) == 1);
}

void EventPassController::Update() {
    if (!EventPassSchedule::Running(packTimeStamp) || !EventPassSchedule::Active()) {
        if (auto* b = epBtn.get(); b && b->activeSelf()) b->SetActive(false);
        // Only the pass's own maximum energy ends with it: the gacha's prize stays.
        if (PlayerPrefs::GetInt(EventPassSchedule::MAX_ENERGY_FROM_PASS, 0) == 1) {
            // The flag is cleared first, which makes this a single step instead of one repeated
            // each frame. A player with 8 energy drops to 5, while one with 3 keeps 3.
            PlayerPrefs::SetInt(EventPassSchedule::MAX_ENERGY_FROM_PASS, 0);
            PlayerPrefs::SetInt("MAX_ENERGY", 5);
            if (auto* dc = DataController::Instance.get(); dc && dc->Energy() > 5) {
                dc->SetEnergy(5);
                if (auto* e = energyController.get()) e->SetTextEnergyCount();
            }
        }
        return;
    }
    // A timeStamp of 0 means no text was written yet, so the first frame of a run gets past the
    // one-second throttle.
    if (engine::Time::unscaledTime() - timeStamp <= 1.0 && timeStamp != 0) return;
    timeStamp = engine::Time::unscaledTime();
    const std::string text = EventPassSchedule::ButtonCountdown(EventPassSchedule::Remaining(packTimeStamp));
    if (auto* b = epBtn.get(); b && b->activeInHierarchy())
        if (auto* t = epCountdown.get()) t->text = text;
    if (auto* b = epBtn0.get(); b && b->activeInHierarchy())
        if (auto* t = epCountdownFirstTime.get()) t->text = text;
}

void EventPassController::OnClickOpenPanel() {
    const double now = engine::Time::unscaledTime();
    // clickTimeStamp starts at -1, so the first click passes. After a click at 10.0 s one at 10.3
    // s is ignored, and since it does not move the stamp, one at 10.5 s opens the panel again.
    if (clickTimeStamp >= 0 && now - clickTimeStamp < 0.5) return;
    clickTimeStamp = now;
    OpenPackPanel();
}

void EventPassController::OpenPackPanel() {
    platform::Services::analytics().LogEvent("event_pass", {{"action", "view"}});
    engine::GameObject* parent = container ? container.get() : gameObject();
    engine::GameObject* obj = epPanelTemplates ? engine::Instantiate(epPanelTemplates, parent) : nullptr;
    if (auto* panel = obj ? obj->GetComponent<EventPassPanelController>() : nullptr) {
        engine::Ref<EventPassController> self(this);
        // The panel calls this after claims and after a gold pass purchase too, not just on
        // closing, so it must stay cheap and repeatable. The Ref is tested at call time because
        // the panel may outlive this controller.
        panel->onClosed = [self] {
            if (auto* c = self.get()) {
                c->CheckDoneEvent();
                c->CheckNoti();
            }
        };
    } else {
        engine::Log::Warning("Season pass: no panel to open");
    }
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    CheckNoti();
}

void EventPassController::CheckNoti() {
    auto* table = ItemEventPassDataController::instance.get();
    // Without the table the tier count is 0, and then just the final chest can light the dot.
    const int n = table ? static_cast<int>(table->itemEventPassDataDefaults.ItemEventPass.size()) : 0;
    Show(noti, EventPassProgress::AnyClaimable(n, EventPassClaims::GoldPassBought()));
}

void EventPassController::ShowInvitation() {
    packTimeStamp = EventPassSchedule::EndTime();
    Show(epBtn0, true);
    // An overlay that is still up is kept; a second call does not stack another one on it.
    if (tutorial_) return;
    engine::GameObject* parent = container ? container.get() : gameObject();
    engine::GameObject* overlay = tutOpenTemplate0 ? engine::Instantiate(tutOpenTemplate0, parent) : nullptr;
    if (!overlay) {
        OnInvitationTapped();  // no overlay: the invitation opens the panel at once
        return;
    }
    tutorial_ = overlay;
    engine::Ref<EventPassController> self(this);
    if (auto* b = overlay->GetComponentInChildren<engine::Button>())
        b->onClick.AddListener([self] {
            if (auto* c = self.get()) c->OnInvitationTapped();
        });
}

void EventPassController::OnInvitationTapped() {
    // Must be 1 before the panel opens, since the panel's Start shows its first tutorial step at
    // exactly that value.
    PlayerPrefs::SetInt(EventPassSchedule::EP_FIRST_TUTORIAL, 1);
    Show(epBtn0, false);
    OpenPackPanel();
    // Has to precede CalculateTimeAndDisplay below, which shows the hub button only when this is
    // 1.
    PlayerPrefs::SetInt(EventPassSchedule::HAS_SHOW, 1);
    PlayerPrefs::Save();
    if (auto* t = tutorial_.get()) engine::Destroy(t);
    tutorial_ = {};
    CalculateTimeAndDisplay();
}

}  // namespace jambry
