#pragma once
// The gacha popup's rewarded-video offers: 4 tickets 1, 2 tickets 2 or 1 ticket 3 per video. The
// tickets fly to their machine's roll button and are added as each one lands; once the last one
// of a video has landed they are saved.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <memory>

namespace jambry {

class GachaPanel;

class GachaAdsPanel : public engine::Component {
public:
    static constexpr const char* Placement = "ticket_ads";

    float scaleDuration = 0.35f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    engine::Template ticket1Prop, ticket2Prop, ticket3Prop;
    engine::Ref<GachaPanel> gachaPanel;
    engine::Ref<engine::GameObject> cameraCanvas;
    int currentId = 0;
    int amount = 0;
    bool canEarnReward = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickWatchAd1() { WatchAd(100700, 4); }
    void OnClickWatchAd2() { WatchAd(100800, 2); }
    void OnClickWatchAd3() { WatchAd(100900, 1); }
    void Hide();

    // The tickets of one paid video, flown to the roll button of their machine (also used by the
    // tests).
    void FlyTickets(int ticketId, int count);

private:
    // One video's tickets: those not yet launched and those still in the air.
    struct Flight {
        int ticketId = 0;
        int toLaunch = 0;
        int inAir = 0;
    };
    void WatchAd(int ticketId, int count);
    void OnEarned();
    void OnClosed();
    engine::Routine FlySeq(std::shared_ptr<Flight> flight);
    static void Land(const std::shared_ptr<Flight>& flight, engine::Ref<GachaPanel> panel);

    std::vector<std::shared_ptr<Flight>> flights_;
};

}  // namespace jambry
