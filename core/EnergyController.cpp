/*
 * Runs the energy display as one repeating routine over the player record. Start credits the
 * periods missed while away, then launches the routine, which steps the unlimited time down,
 * grants further periods and rewrites the texts. The stored stamp marks where the running period
 * began. currentEnergy remembers the last count handled, and the shop effect flies one icon for
 * each unit above it.
 */
#include "core/EnergyController.h"

#include "core/DataController.h"
#include "core/FlyingIcon.h"
#include "core/PopupLinks.h"
#include "engine/Localization.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <fmt/format.h>

namespace jambry {

namespace {


// The negated test also sends NaN to 0, and the cap keeps the cast to int within range.
int WholeSeconds(double s) {
    if (!(s > 0)) return 0;
    if (s > 2e9) return 2000000000;
    return static_cast<int>(std::floor(s));
}

}  // namespace

std::string EnergyController::FormatMinutes(int seconds) {
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void EnergyController::Start() {
    auto* data = Data();
    if (!data) return;
    // With nothing granted, the stored count is still passed through SetEnergy, which applies the
    // cap to it.
    if (GrantPeriods(CalculateGainEnergy()) == 0) data->SetEnergy(data->Energy());
    SetTextEnergyCount();
    currentEnergy = data->Energy();
    RefreshBuyButton();
    StopAllRoutines();
    StartReplenish();
}

void EnergyController::StartReplenish() { replenish_ = StartRoutine(ReplenishEnergy()); }

int EnergyController::CalculateGainEnergy() const {
    auto* data = Data();
    if (!data) return 0;
    double a = DataController::NowUtc() - data->EnergyTimeStamp();
    if (!(a > 0)) return 0;
    double periods = std::floor(a / ENERGY_REPLENISH_TIME);
    return static_cast<int>(std::min<double>(periods, DataController::MaxEnergy()));
}

int EnergyController::CalculateTimePassUnlimitedEnergy() const {
    auto* data = Data();
    return data ? WholeSeconds(DataController::NowUtc() - data->UnlimitedEnergyTimeStamp()) : 0;
}

// Moving the stamp by whole periods keeps the part already waited: with a stamp of 1000, n of 2
// and now at 5000, it becomes 4600 and 400 seconds still count towards the next unit.
int EnergyController::GrantPeriods(int n) {
    auto* data = Data();
    if (!data || n <= 0) return 0;
    int before = data->Energy();
    double stamp = data->EnergyTimeStamp();
    // SetEnergy caps at the maximum; the sum is taken wide so a saved INT_MAX cannot wrap.
    data->SetEnergy(static_cast<int>(std::min<long long>(static_cast<long long>(before) + n, std::numeric_limits<int>::max())));
    // With a maximum of 5, an energy of 4 and n of 3, the record ends at 5 and 1 is returned. The
    // lower bound covers a stored count above the maximum, which SetEnergy reduces.
    int added = static_cast<int>(std::clamp<long long>(static_cast<long long>(data->Energy()) - before, 0, n));
    // Each period is granted once: the stamp follows the periods granted, or restarts at the maximum.
    if (data->Energy() >= DataController::MaxEnergy())
        data->SetEnergyTimeStamp(DataController::NowUtc());
    else
        data->SetEnergyTimeStamp(stamp + static_cast<double>(n) * ENERGY_REPLENISH_TIME);
    data->SaveData(false);
    return added;
}

engine::Routine EnergyController::ReplenishEnergy() {
    auto* data = Data();
    if (!data) co_return;
    double reference = data->EnergyTimeStamp();
    while (true) {
        data = Data();
        if (!data) co_return;
        bool unlimited = data->UnlimitedEnergyDuration() > 0;
        if (auto* t = energyCount.get()) t->gameObject()->SetActive(!unlimited);

        if (!unlimited) {
            data->SetUnlimitedEnergyDuration(0);
            if (auto* icon = energyIcon.get()) icon->sprite = imageEneryIcons[0];
        } else {
            // Takes off the time since the last step: 600 seconds left and 90 passed give 510. The
            // stamp is then set to now, or the next step would take off the same 90 again.
            int left = data->UnlimitedEnergyDuration() - CalculateTimePassUnlimitedEnergy();
            data->SetUnlimitedEnergyDuration(left);
            if (auto* icon = energyIcon.get()) icon->sprite = imageEneryIcons[1];
            data->SetUnlimitedEnergyTimeStamp(DataController::NowUtc());
            if (auto* t = timeCountDown.get()) t->text = FormatMinutes(data->UnlimitedEnergyDuration());
        }
        // Read again because the step above may have used up the last seconds; the unit countdown
        // then takes over in this same pass.
        unlimited = data->UnlimitedEnergyDuration() > 0;

        double now = DataController::NowUtc();
        double a = now - reference;
        if (a < 0) {
            // The clock went back before the period's start: count a whole period again from now,
            // so the timer never shows more than one.
            data->SetEnergyTimeStamp(now);
            reference = now;
            a = 0;
        } else if (a > ENERGY_REPLENISH_TIME) {
            // With a at 4000, two units are granted and, below the maximum, the stamp moves on
            // 3600, which leaves a at 400 and the timer at 23:20. Units accrue during unlimited
            // energy too.
            GrantPeriods(static_cast<int>(std::floor(a / ENERGY_REPLENISH_TIME)));
            reference = data->EnergyTimeStamp();
            a = now - reference;
            currentEnergy = data->Energy();
            if (!unlimited) {
                RefreshBuyButton();
                SetTextEnergyCount();
            }
        }

        if (!unlimited) {
            if (data->Energy() < DataController::MaxEnergy()) {
                if (auto* t = timeCountDown.get()) t->text = FormatMinutes(WholeSeconds(ENERGY_REPLENISH_TIME - a));
            } else {
                if (auto* icon = energyIcon.get()) icon->sprite = imageEneryIcons[0];
                if (auto* t = timeCountDown.get()) t->text = engine::Localization::Get("energy_full");
            }
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void EnergyController::SetTextEnergyCount() {
    auto* data = Data();
    if (auto* t = energyCount.get(); t && data) t->text = std::to_string(data->Energy());
}

void EnergyController::RefreshBuyButton() {
    auto* data = Data();
    if (auto* b = buyEnergyBtn.get(); b && data)
        b->SetActive(data->Energy() == 0 && data->UnlimitedEnergyDuration() <= 0);
}

void EnergyController::OpenBuyEnergyPanel() {
    if (!PopupLinks::spawnEnergyPanel) return;
    // The panel's callback may run after this component is gone, so it holds a Ref and checks it.
    engine::Ref<EnergyController> self(this);
    PopupLinks::spawnEnergyPanel(cameraCanvas.get(), [self] {
        if (auto* e = self.get()) e->PlayIncreaseEnergyEffect();
    });
}

void EnergyController::FlyIcon(const engine::Template& icon, float depth, int i, float firstLeg, float secondLeg,
                               std::function<void()> onArrive) {
    auto* canvas = cameraCanvas.get();
    engine::Vec3 start = canvas ? canvas->transform().position() : engine::Vec3{};
    start.z -= depth;
    FlyingIcon::Flight flight;
    flight.start = start;
    flight.target = energyIcon ? engine::Ref<engine::GameObject>(energyIcon->gameObject()) : nullptr;
    flight.firstLeg = firstLeg;
    flight.secondLeg = secondLeg;
    flight.id = FlyingIcon::TweenId("energy", i);
    flight.onArrive = std::move(onArrive);
    // Copied before the flight is moved away: if the launch fails, the arrival step still has to
    // run, or the state change tied to it would be lost.
    auto arrive = flight.onArrive;
    if (!FlyingIcon::Launch(icon, canvas, std::move(flight)) && arrive) arrive();
}

void EnergyController::PlayIncreaseEnergyEffect() {
    auto* data = Data();
    if (!data) return;
    SetTextEnergyCount();
    // Going from 2 to 5 gives three icons with first legs of 0.5, 0.56 and 0.62, so they arrive
    // one after another; an unchanged or lower count flies none.
    int n = data->Energy() - currentEnergy;
    currentEnergy = data->Energy();
    RefreshBuyButton();
    for (int i = 0; i < n; ++i) FlyIcon(flyEnergyIcon, 0.1f, i, 0.5f + 0.06f * i, 0.25f + 0.06f * i, {});
}

void EnergyController::PlayUnlimitedEnergyEffect() {
    if (auto* b = buyEnergyBtn.get()) b->SetActive(false);
    engine::Ref<EnergyController> self(this);
    FlyIcon(flyUnlimitedEnergyIcon, 1.0f, 0, 0.5f, 0.5f, [self] {
        auto* e = self.get();
        auto* data = Data();
        if (!e || !data) return;
        // Stopping the old routine before the restart leaves a single loop counting the time down.
        e->StopAllRoutines();
        bool unlimited = data->UnlimitedEnergyDuration() > 0;
        if (auto* icon = e->energyIcon.get()) icon->sprite = e->imageEneryIcons[unlimited ? 1 : 0];
        if (unlimited) e->StartReplenish();
        if (auto* t = e->energyCount.get()) t->gameObject()->SetActive(data->UnlimitedEnergyDuration() == 0);
    });
}

}  // namespace jambry
