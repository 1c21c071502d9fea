#pragma once
// The starter pack's menu icon: shown from level 1-7 on while the pack's sale window runs (80 %
// off, then for players who paid nothing a second window at 90 % off), with a countdown; a tap
// reopens the popup. Buying either pack removes ads and grants 2 hours of unlimited energy,
// 200 rubies and 3 of every booster, once.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>
#include <string>

namespace engine {
class Text;
}

namespace jambry {

class StarterPackController : public engine::Component {
public:
    static constexpr const char* STARTER_PACK_HASH = "starter_pack";
    static constexpr const char* STARTER_PACK_OPEN_TIMESTAMP = "starter_pack_timestamp";
    static constexpr const char* kBoughtKey = "has_buy_starter_pack";
    static constexpr const char* kPack80 = "com.brenmo.game.cooking.quorvo.jambry.starterpack";
    static constexpr const char* kPack90 = "com.brenmo.game.cooking.quorvo.jambry.starterpack90";

    inline static engine::Ref<StarterPackController> Instance;

    std::string popUpClip = "popup";
    engine::Template itemEffectTemplate;
    engine::Ref<engine::GameObject> starterPackBtn;
    engine::Ref<engine::Text> starterPackCountdown, saleTag;
    std::array<engine::Template, 2> starterPackPanels;  // [0] 80 % popup, [1] 90 % popup
    engine::Ref<engine::GameObject> cameraCanvas;
    int rubyAmount = 200;
    double clickTimeStamp = -1;
    double packLifeTime = 0, packTimeStamp = 0;

    static bool CanDisplayPack();
    static bool ShouldOffer90PercentSale();
    void CalculateTimeAndDisplay();
    void OnClickOpenPanel();
    void OpenPackPanel();
    // The grant; works without an icon too (the popup outlived it).
    void OnClickBuyPack();
    static void GrantPack(int rubyAmount, engine::GameObject* origin, const engine::Template& itemEffect);
    bool HasDisplayedPackToday() const;
    // minutes + "m " + seconds + "s", with hours + "h " in front when there are any.
    static std::string Countdown(double remaining);
    // The whole percent a pack's price is below the price shown struck through (0 when it is not
    // below, or either price is unknown): what its badge says.
    static int DiscountPercent(const std::string& packId);

    // The icon at pos under parent, its two popups made under cameraCanvas.
    static StarterPackController* Build(engine::GameObject* parent, engine::Vec2 pos, engine::GameObject* cameraCanvas);
    // A starter popup selling productId.
    static engine::Template PanelTemplate(const std::string& productId, const std::string& tag);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
};

}  // namespace jambry
