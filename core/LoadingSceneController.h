#pragma once
// The loading screen of the "Loading" scene: the progress bar with its percentage, a background
// picture and one tip chosen by the scene (or the level) being opened, and the fade-out at the end.
// Every field is set up by the scene's builder; nothing is assigned at run time.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class LoadingSceneController : public engine::Component {
public:
    static constexpr float BarWidth = 1386.4f;
    static constexpr float BarHeight = 43.88f;
    static constexpr float FadeDuration = 0.35f;
    static constexpr const char* FadeTweenId = "RotateCircle";

    engine::Ref<engine::Image> loadingForground;  // the bar's fill
    engine::Ref<engine::Image> loadingBackground;
    engine::Ref<engine::Image> loadingBginner;
    engine::Ref<engine::Image> background;  // the large per-scene picture
    engine::Ref<engine::Image> randomBG;
    std::vector<std::string> sprBackgrounds;        // 0 normal, 15 Christmas, 1-14 scene and tip pictures
    std::vector<std::string> sprBackgroundsRandom;  // three random pictures
    std::vector<engine::Ref<engine::GameObject>> objOn;
    std::vector<engine::Ref<engine::GameObject>> objOff;
    std::vector<engine::Ref<engine::GameObject>> objOnNoel;
    engine::Ref<engine::Graphic> SkeImg;  // the animated figure; only faded
    engine::Ref<engine::Text> txtPercent;
    std::vector<engine::Ref<engine::Text>> textList;  // tips 0 to 9; a change shows at most one

    // Fill width fillPercent x 1386.4 and the label "<whole percent>%".
    void UpdateLoadingBar(float fillPercent);
    // Starts the fade-out and returns its duration.
    float FadeOutScene();
    void BackgroundLoadPerScene(const std::string& strScene, bool isLoadStartGame);
    void BackgroundLoadPerLevel(const std::string& strScene, int chapter, int id);
    void LoadBG();
    void isBGLoadNomal();

private:
    // One of the two, each with chance one half.
    static int Draw(int a, int b);
    void SetBackground(int index);
    void ShowTip(int index);
    void DefaultLook();
    void PiggyBankRule(int chapter, int id);
    std::string Sprite(const std::vector<std::string>& table, int index) const;
};

}  // namespace jambry
