/*
 * Builds the object tree of the loading screen and hands its parts to a LoadingSceneController,
 * which is added to the canvas first so that each part can be stored in it as it is made. Siblings
 * are drawn in the order they are created, so the order of the blocks below is also the layering,
 * from the full-screen picture up to the tips. Nothing here moves the bar or picks a picture or a
 * tip; the code only sets the starting state.
 */
#include "core/scenes/LoadingScene.h"

#include "core/LoadingSceneController.h"
#include "core/Rotate.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

namespace {

// Pictures made here let taps through; a caller that wants one to take taps sets raycastTarget
// again afterwards.
engine::Image* AddImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 pos, engine::Vec2 size) {
    auto* obj = engine::GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& text,
                      engine::Vec2 pos, engine::Vec2 size, int fontSize) {
    auto* obj = engine::GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->raycastTarget = false;
    return label;
}

}  // namespace

void BuildLoadingScene(engine::Scene&) {
    using namespace engine;
    GameObject* canvasObj = GameObject::Create("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->sortingOrder = LoadingSortingOrder;
    RectTransform::Stretch(canvasObj);

    auto* loading = canvasObj->AddComponent<LoadingSceneController>();
    // The names run from loading_bg_0 to loading_bg_15, so raising LoadingPictureCount needs a
    // sprite for each new number.
    for (int i = 0; i < LoadingPictureCount; ++i) loading->sprBackgrounds.push_back("loading_bg_" + std::to_string(i));
    for (int i = 0; i < 3; ++i) loading->sprBackgroundsRandom.push_back("loading_random_" + std::to_string(i));

    // The random picture fills the screen; the per-scene picture lies over it.
    auto* randomBG = AddImage(canvasObj, "RandomBG", "loading_random_0", {0, 0}, {1080, 1920});
    RectTransform::Stretch(randomBG->gameObject());
    randomBG->raycastTarget = true;  // the loading screen takes every tap
    loading->randomBG = randomBG;
    auto* background = AddImage(canvasObj, "Background", "loading_bg_0", {0, 160}, {1080, 1300});
    loading->background = background;

    // Decorations of the start-game flavour.
    GameObject* decor = GameObject::Create("Decorations", canvasObj);
    RectTransform::Stretch(decor);
    auto* title = AddImage(decor, "Title", "loading_title", {0, 560}, {800, 300});
    // The title, the logo and the logoNoel picture share one place and size, so they are meant to
    // replace each other. The title starts visible and goes in objOff; the other two start hidden
    // and go in objOn and objOnNoel.
    loading->objOff.push_back(title->gameObject());
    auto* logo = AddImage(decor, "Logo", "loading_logo", {0, 560}, {800, 300});
    logo->gameObject()->SetActive(false);
    loading->objOn.push_back(logo->gameObject());
    auto* logoNoel = AddImage(decor, "LogoNoel", "loading_logo_noel", {0, 560}, {800, 300});
    logoNoel->gameObject()->SetActive(false);
    loading->objOnNoel.push_back(logoNoel->gameObject());

    auto* figure = AddImage(canvasObj, "Figure", "loading_chef", {0, -300}, {420, 420});
    loading->SkeImg = figure;

    auto* spinner = AddImage(canvasObj, "Spinner", "loading_spinner", {440, -800}, {90, 90});
    spinner->gameObject()->AddComponent<Rotate>();

    // The bar: its frame, inner track and the fill growing from the left edge.
    GameObject* bar = GameObject::Create("Bar", canvasObj);
    RectTransform::Place(bar, {0, -640}, {1400, 60});
    // The children keep their sizes in the bar's own units: 1400 by 60 comes out as 980 by 42 on
    // the canvas, leaving 50 free on each side.
    bar->transform().localScale = {0.7f, 0.7f, 1};  // the bar's 1400 units fit the 1080-wide screen
    auto* barBack = AddImage(bar, "Background", "loading_bar_bg", {0, 0}, {1400, 60});
    loading->loadingBackground = barBack;
    auto* barInner = AddImage(bar, "Inner", "loading_bar_inner", {0, 0}, {LoadingSceneController::BarWidth, LoadingSceneController::BarHeight});
    loading->loadingBginner = barInner;
    auto* fillObj = GameObject::Create("Fill", bar);
    // Both anchors and the pivot sit at the middle of the left edge, so a change of width moves
    // only the right end. The width starts at 0, matching the 0% text, and the left end stays 6.8
    // units inside the bar.
    RectTransform::Place(fillObj, {0, 0.5f}, {0, 0.5f}, {6.8f, 0}, {0, LoadingSceneController::BarHeight}, {0, 0.5f});
    auto* fill = fillObj->AddComponent<Image>();
    fill->sprite = "loading_bar_fill";
    fill->raycastTarget = false;
    loading->loadingForground = fill;
    // Created after the fill, so the number stays readable on top of it as the bar grows.
    loading->txtPercent = AddText(bar, "Percent", "0%", {0, 0}, {300, 50}, 36);

    // Tips: all hidden until a change shows one.
    GameObject* tips = GameObject::Create("Tips", canvasObj);
    RectTransform::Place(tips, {0, -760}, {1000, 140});
    for (int i = 0; i < LoadingTipCount; ++i) {
        const std::string key = "loading_tip_" + std::to_string(i);
        // The tips lie on the same spot, so only one should be active at a time. Each text is
        // looked up once, here, in the language set when the scene is built.
        auto* tip = AddText(tips, "Tip" + std::to_string(i), Localization::Get(key), {0, 0}, {1000, 140}, 34);
        tip->gameObject()->SetActive(false);
        loading->textList.push_back(tip);
    }
}

}  // namespace jambry
