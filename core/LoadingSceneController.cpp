/*
 * Drives the loading screen: a progress bar, one look chosen for what is being opened, and a
 * closing fade. BackgroundLoadPerScene chooses by scene name and BackgroundLoadPerLevel by chapter
 * and level, the latter only for "MainMenu". Both first put a random picture in randomBG, then
 * either give background its own picture or fall back to the normal look, which hides background
 * and overwrites randomBG. That is why LoadBG has to run before the choice. Unset references are
 * skipped throughout.
 */
#include "core/LoadingSceneController.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace jambry {

// fillPercent is a fraction, not a percentage: 0.5 gives a fill 693.2 wide and the label "50%".
void LoadingSceneController::UpdateLoadingBar(float fillPercent) {
    if (auto* fill = loadingForground.get()) {
        auto* rect = fill->gameObject()->GetComponent<engine::RectTransform>();
        if (!rect) rect = fill->gameObject()->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {fillPercent * BarWidth, BarHeight};
    }
    if (auto* label = txtPercent.get()) {
        const float percent = fillPercent * 100.0f;
        // The cast truncates, so 0.999 shows "99%". A NaN or infinite value shows 0, because
        // converting it to int is undefined.
        const int whole = std::isfinite(percent) ? static_cast<int>(percent) : 0;
        label->text = std::to_string(whole) + "%";
    }
}

// Returns at once while the tween runs on, so the caller has to wait out the returned time itself.
// The callback holds a weak reference and does nothing once this component is gone.
float LoadingSceneController::FadeOutScene() {
    engine::Ref<LoadingSceneController> self = this;
    engine::Tweens::Value(1.0f, 0.0f, FadeDuration,
                          [self](float a) {
                              auto* me = self.get();
                              if (!me) return;
                              for (auto* img : {me->loadingForground.get(), me->loadingBginner.get(),
                                                me->loadingBackground.get(), me->background.get(), me->randomBG.get()})
                                  if (img) img->color = engine::Color{1, 1, 1, a};
                              if (auto* g = me->SkeImg.get()) g->color = engine::Color{1, 1, 1, a};
                              if (auto* t = me->txtPercent.get()) t->color = engine::Color{1, 1, 1, a};
                              // Tips do not fade with the rest; the first tween step switches them
                              // off.
                              for (auto& tip : me->textList)
                                  if (auto* t = tip.get(); t && t->gameObject()->activeSelf())
                                      t->gameObject()->SetActive(false);
                          })
        .SetEase(engine::Ease::OutQuad)
        .SetId(FadeTweenId)
        .SetUpdate(true)
        .SetTarget(this);
    return FadeDuration;
}

int LoadingSceneController::Draw(int a, int b) { return engine::Random::Range(0, 2) == 0 ? a : b; }

// An index outside the table yields an empty sprite name and a warning instead of a read past the
// end.
std::string LoadingSceneController::Sprite(const std::vector<std::string>& table, int index) const {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        engine::Log::Warning("Loading screen has no picture {}", index);
        return {};
    }
    return table[static_cast<size_t>(index)];
}

void LoadingSceneController::SetBackground(int index) {
    if (auto* bg = background.get()) bg->sprite = Sprite(sprBackgrounds, index);
}

void LoadingSceneController::ShowTip(int index) {
    if (index < 0 || index >= static_cast<int>(textList.size())) return;
    if (auto* t = textList[static_cast<size_t>(index)].get()) t->gameObject()->SetActive(true);
}

void LoadingSceneController::LoadBG() {
    const int r = engine::Random::Range(0, 3);
    if (auto* img = randomBG.get()) img->sprite = Sprite(sprBackgroundsRandom, r);
}

// The normal look lives in randomBG: the large background object is switched off, and nothing in
// this class switches it on again.
void LoadingSceneController::isBGLoadNomal() {
    if (auto* bg = background.get()) bg->gameObject()->SetActive(false);
    if (auto* img = randomBG.get()) img->sprite = Sprite(sprBackgrounds, ServiceLinks::ChristmasWindow() ? 15 : 0);
}

void LoadingSceneController::BackgroundLoadPerScene(const std::string& strScene, bool isLoadStartGame) {
    LoadBG();
    if (isLoadStartGame) {
        // Switching off comes before switching on, so an object listed in both groups ends up
        // active. The start of the game then keeps the random picture from LoadBG and shows no
        // tip.
        for (auto& o : objOff)
            if (auto* g = o.get()) g->SetActive(false);
        auto& on = ServiceLinks::ChristmasWindow() ? objOnNoel : objOn;
        for (auto& o : on)
            if (auto* g = o.get()) g->SetActive(true);
        return;
    }
    // Scenes with a pair of pictures: the first one drawn, the second one, and whether the first
    // one is the normal look. Where neither is, tip 1 shows whichever picture is drawn.
    struct Pair {
        std::vector<std::string> scenes;
        int first, second;
        bool firstIsNormal;
    };
    static const std::vector<Pair> pairs{
        {{"Restaurant1", "Restaurant1_1", "Restaurant1_2"}, 0, 1, true},
        {{"Restaurant2", "Restaurant2_1", "Restaurant2_2", "Restaurant2_3"}, 0, 2, true},
        {{"Restaurant3", "Restaurant3_1", "Restaurant3_2"}, 0, 3, true},
        {{"Restaurant3_3"}, 3, 4, false},
        {{"Restaurant4", "Restaurant4_1"}, 0, 5, true},
        {{"Restaurant4_2"}, 5, 6, false},
    };
    for (const auto& pair : pairs) {
        for (const auto& name : pair.scenes) {
            if (name != strScene) continue;
            const int p = Draw(pair.first, pair.second);
            SetBackground(p);
            if (pair.firstIsNormal && p == pair.first) isBGLoadNomal();
            // For "Restaurant2" the draw is 0 or 2: 0 gives the normal look with tip 0, 2 gives
            // picture 2 with tip 1. "Restaurant3_3" gets tip 1 with either picture.
            ShowTip(!pair.firstIsNormal || p == pair.second ? 1 : 0);
            return;
        }
    }
    SetBackground(0);
    isBGLoadNomal();
    ShowTip(0);
}

void LoadingSceneController::DefaultLook() {
    SetBackground(ServiceLinks::ChristmasWindow() ? 15 : 0);
    isBGLoadNomal();
    ShowTip(0);
}

// From level 8 a full bank gives an even chance of picture 9 with tip 4; from level 12 a bank that
// is not full does the same with picture 10 and tip 5. Level 9 with a bank not yet full gets the
// default look. A missing data service counts as not full.
void LoadingSceneController::PiggyBankRule(int chapter, int id) {
    auto* dc = DataController::Instance.get();
    const bool full = dc && dc->IsFullPB();
    // Between the normal picture and one picture with its tip.
    auto drawWith = [this](int picture, int tip) {
        const int p = Draw(0, picture);
        SetBackground(p);
        if (p == picture) {
            ShowTip(tip);
        } else {
            isBGLoadNomal();
            ShowTip(0);
        }
    };
    if (chapter >= 1 && id >= 8 && full)
        drawWith(9, 4);
    else if (chapter >= 1 && id >= 12 && !full)
        drawWith(10, 5);
    else
        DefaultLook();
}

void LoadingSceneController::BackgroundLoadPerLevel(const std::string& strScene, int chapter, int id) {
    if (strScene != "MainMenu") return;
    LoadBG();
    struct Fixed {
        int chapter, id, picture, tip;
        bool piggyOtherwise;
    };
    static const Fixed fixed[] = {
        {3, 5, 7, 2, false},  {1, 7, 9, 4, false},  {2, 4, 14, 9, false}, {1, 11, 11, 6, true},
        {2, 25, 8, 3, true},  {3, 11, 13, 8, true}, {5, 4, 12, 7, true},
    };
    auto* dc = DataController::Instance.get();
    for (const auto& f : fixed) {
        if (f.chapter != chapter || f.id != id) continue;
        // The fixed picture appears only while the level has no finished sub-level. Chapter 1
        // level 11 shows picture 11 with tip 6 at state 0; later it follows the piggy bank rule,
        // whereas level 7 goes to the default look.
        if (dc && dc->GetLevelState(chapter, id) == 0) {
            SetBackground(f.picture);
            ShowTip(f.tip);
        } else if (f.piggyOtherwise) {
            PiggyBankRule(chapter, id);
        } else {
            DefaultLook();
        }
        return;
    }
    PiggyBankRule(chapter, id);
}

}  // namespace jambry
