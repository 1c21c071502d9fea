#pragma once
// A seasonal family's popup: up to two of its four cards (the first unbought of cards 1 and 3, and
// of cards 2 and 4), the time left to the deadline, and its close, which lets the hub's popup chain
// go on after a won level.
#include "shop/offers/OfferPopup.h"
#include "shop/seasonal/SeasonalFamily.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <array>
#include <vector>

namespace engine {
class Text;
}

namespace jambry {

class SeasonalPackPanelController : public OfferPopup {
public:
    const SeasonalFamily* family = nullptr;
    engine::Ref<engine::Text> countDownText;
    std::array<engine::Template, 4> salePacks{};
    engine::Ref<engine::GameObject> layout;

    float packTimeStamp = 0;
    float timeStamp = 0;
    std::array<int, 4> idPack{};
    engine::DateTime timeStart, timeEnd;

    // The cards shown (1..4, in order) for these bought flags.
    static std::vector<int> CardsShown(const std::array<int, 4>& bought);
    static engine::Template Template(const SeasonalFamily& family);

    void Start() override;
    void Update() override;
    void OnHide() override;

private:
    engine::Routine Closing();
    void StartClosing();
    bool closingStarted_ = false;
};

}  // namespace jambry
