/*
 * Pays tickets for watched videos by flying icons to a machine's roll button. WatchAd remembers
 * the offer, OnEarned marks it as earned, and OnClosed starts the flight. FlySeq then launches one
 * icon per frame and Land adds one ticket per arrival. The shared Flight counters tie these steps
 * together, so that tickets not yet launched can still be added when the panel is disabled.
 */
#include "rewards/gacha/GachaAdsPanel.h"

#include "core/DataController.h"
#include "core/FlyingIcon.h"
#include "core/PopupLinks.h"
#include "engine/World.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaMachine.h"
#include "rewards/gacha/GachaPanel.h"

namespace jambry {

void GachaAdsPanel::Start() {
    if (auto* gc = engine::FindObjectOfType<GachaController>()) {
        // Only props left empty are taken from the hub's controller; those already set are kept.
        if (!ticket1Prop) ticket1Prop = gc->ticket1Prop;
        if (!ticket2Prop) ticket2Prop = gc->ticket2Prop;
        if (!ticket3Prop) ticket3Prop = gc->ticket3Prop;
    }
}

void GachaAdsPanel::OnEnable() {
    // Restarting from zero replays the pop-in on each enable and undoes the zero scale left by
    // Hide.
    gameObject()->transform().localScale = {0, 0, 1};
    engine::Tweens::Scale(gameObject(), 1.f, scaleDuration).SetEase(scaleEase);
}

void GachaAdsPanel::Hide() {
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::Scale(gameObject(), 0.f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (auto* o = self.get()) o->SetActive(false);
    });
}

void GachaAdsPanel::WatchAd(int ticketId, int count) {
    currentId = ticketId;
    amount = count;
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Gacha: no rewarded video service");
        return;
    }
    engine::Ref<GachaAdsPanel> self(this);
    PopupLinks::showVideoReward([self] { if (auto* p = self.get()) p->OnEarned(); },
                                [self] { if (auto* p = self.get()) p->OnClosed(); }, Placement, cameraCanvas.get(), true);
}

void GachaAdsPanel::OnEarned() {
    // Earning only sets the flag. The tickets wait for OnClosed, so a video closed early pays
    // nothing.
    canEarnReward = true;
    auto* dc = DataController::Instance.get();
    if (PopupLinks::adsLogReward && dc) PopupLinks::adsLogReward(dc->GetMaxPassedLevelToInt(), Placement);
}

void GachaAdsPanel::OnClosed() {
    if (!canEarnReward) return;
    // Reset before paying, so a repeated close callback cannot pay the same video twice.
    canEarnReward = false;
    FlyTickets(currentId, amount);
}

void GachaAdsPanel::FlyTickets(int ticketId, int count) {
    if (count < 1) return;
    // Shared by the list, the routine and the arrival callbacks, so the counts outlive the panel
    // while icons are in the air.
    auto flight = std::make_shared<Flight>(Flight{ticketId, count, 0});
    flights_.push_back(flight);
    StartRoutine(FlySeq(flight));
}

void GachaAdsPanel::Land(const std::shared_ptr<Flight>& flight, engine::Ref<GachaPanel> panel) {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    dc->AddTicket(flight->ticketId, 1);
    --flight->inAir;
    if (auto* p = panel.get()) p->UpdateMachines();
    // The video is paid for: once its last ticket is in, the tickets go into the save.
    if (flight->inAir == 0 && flight->toLaunch == 0) dc->SaveData();
}

engine::Routine GachaAdsPanel::FlySeq(std::shared_ptr<Flight> flight) {
    // Any id other than the first two falls to kind 2. The kind picks both the icon and the
    // machine.
    const int kind = flight->ticketId == 100700 ? 0 : flight->ticketId == 100800 ? 1 : 2;
    const engine::Template& prop = kind == 0 ? ticket1Prop : kind == 1 ? ticket2Prop : ticket3Prop;
    auto panel = gachaPanel;
    while (flight->toLaunch > 0) {
        // Both counters move before the launch, so their sum is the number of tickets still owed.
        // With 4 tickets, the first pass leaves 3 to launch and 1 in the air.
        --flight->toLaunch;
        ++flight->inAir;
        GachaMachine* machine = panel ? panel->Machine(kind) : nullptr;
        FlyingIcon::Flight f;
        f.start = {0, 0, -0.1f};
        f.target = machine ? machine->btnRoll : engine::Ref<engine::GameObject>();
        f.firstLeg = 0.75f;
        f.secondLeg = 0.45f;
        f.spread = engine::Camera::UnitsPerWorld();
        f.id = FlyingIcon::TweenId("gacha_ticket", flight->toLaunch);
        f.onArrive = [flight, panel] { Land(flight, panel); };
        // Above the popup, and not under it, so an icon still lands when the popup closes.
        engine::GameObject* parent = panel && panel->gameObject()->parent() ? panel->gameObject()->parent() : nullptr;
        // An icon that cannot be launched counts as landed at once, so its ticket is still added.
        if (!FlyingIcon::Launch(prop, parent, std::move(f))) Land(flight, panel);
        co_await engine::NextFrame();
    }
}

void GachaAdsPanel::OnDisable() {
    // Tickets of a paid video that had not left yet when the panel or the popup closed are added
    // at once.
    auto* dc = DataController::Instance.get();
    for (auto& flight : flights_) {
        if (flight->toLaunch <= 0 || !dc) continue;
        dc->AddTicket(flight->ticketId, flight->toLaunch);
        // Zero also ends FlySeq's loop should it resume. With icons still in the air, the last
        // Land does the save; otherwise it is done here.
        flight->toLaunch = 0;
        if (flight->inAir == 0) dc->SaveData();
    }
    flights_.clear();
}

}  // namespace jambry
