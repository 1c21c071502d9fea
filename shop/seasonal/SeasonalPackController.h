#pragma once
// A seasonal family's hub icon: it stays hidden until the hub's popup chain has shown the family's
// popup once in its window, then shows the time left to the offer's 48-hour deadline and reopens
// the popup on a tap. A passed deadline moves on by 48 hours at each set-up, so the offer comes
// back while the window lasts, until all four cards are bought.
#include "shop/seasonal/SeasonalFamily.h"

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace jambry {

class SeasonalPackController : public engine::Component {
public:
    const SeasonalFamily* family = nullptr;
    engine::Template vdPanelTemplates;
    std::string popUpClip = "popup";
    engine::Ref<engine::GameObject> vdPackBtn;
    engine::Ref<engine::Text> vdPackCountdown;

    float clickTimeStamp = -1;
    float packTimeStamp = 0;
    engine::DateTime timeStart, timeEnd;
    std::array<int, 4> idPack{};

    // The live icon of a family (by its EventData field name); null when the hub has none.
    static SeasonalPackController* Find(const std::string& holiday);
    // Seconds since 2000 on the phone's local clock.
    static double NowLocal();
    // The window bounds of a setting, read year/month/day (an unreadable bound logs once and reads
    // as the earliest date).
    static engine::DateTime ParseBound(const std::string& text, const char* family, const char* which);
    // The countdown text: " HH:MM:SS" from one hour on, else " MM:SS".
    static std::string CountdownText(double remaining);
    // Reads the deadline and moves a passed one on by one 48-hour step; the value now stored.
    static float RefreshDeadline(const SeasonalFamily& family, double now);
    // Bought flags of the four cards.
    static std::array<int, 4> BoughtFlags(const SeasonalFamily& family);

    // An icon for each family, with its button under buttons, its component on its own object
    // under hosts.
    static void BuildAll(engine::GameObject* hosts, engine::GameObject* buttons);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    bool CanDisplayPack() const;
    void CheckBuyPack();
    void OnClickOpenPanel();
    void OpenPackPanel();
    void ShowIcon() { CalculateTimeAndDisplay(); }
    void OnBuy();
    // Reads the family's window from the event data (at start, and when the hub builds the icon).
    void ReadWindow();

private:
    void CalculateTimeAndDisplay();
    inline static std::vector<engine::Ref<SeasonalPackController>> icons_;
};

}  // namespace jambry
