/*
 * Lays out plain sample screens by passing positions, sizes and captions on to AdsUi. The object
 * Screen returns can serve as the parent for Line and Button, which place their elements on it by
 * the offsets they are given.
 */
#include "sample/SampleUi.h"

#include "sdk/AdsUi.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jambry::sample {

engine::GameObject* SampleUi::Screen(engine::Scene& scene, const std::string& title) {
    (void)scene;
    auto* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::RectTransform::Stretch(root);
    auto* background = AdsUi::AddImage(root, "Background", "", {0, 0}, {1080, 1920});
    background->color = {0.16f, 0.2f, 0.28f, 1};
    // The image spans the whole 1080 x 1920 area, so it is kept out of raycasts; otherwise it
    // could compete for taps meant for the controls.
    background->raycastTarget = false;
    AdsUi::AddText(root, "Title", title, {0, 860}, {1000, 100}, 56);
    return root;
}

engine::Text* SampleUi::Line(engine::GameObject* parent, const std::string& name, const std::string& text, float y, int fontSize) {
    return AdsUi::AddText(parent, name, text, {0, y}, {1000, 60}, fontSize);
}

engine::Button* SampleUi::Button(engine::GameObject* parent, const std::string& name, const std::string& label, engine::Vec2 pos,
                                 std::function<void()> onClick, engine::Vec2 size) {
    auto* button = AdsUi::AddButton(parent, name, "btn_green", pos, size, label, 40);
    // The handler is added as a listener, so it joins any others the button has instead of
    // replacing them.
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace jambry::sample
