/*
 * Builds a pointer's canvas and its pages from UI parts. Root makes the stretched canvas, and
 * AddPage fills a page under it and returns plain pointers to the parts a pointer later moves or
 * changes; the scene objects own them.
 */
#include "kitchen/tutorials/PointerPageBuilder.h"

#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

namespace {
constexpr engine::Color kPointerInk{0.23f, 0.16f, 0.13f, 1};
}  // namespace

engine::GameObject* PointerPageBuilder::Root(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = SortingOrder;
    engine::RectTransform::Stretch(root);
    return root;
}

PointerPageBuilder::Page PointerPageBuilder::AddPage(engine::GameObject* root, const std::string& name, const std::string& key,
                                                     engine::Vec2 boxPos, engine::Vec2 ringPos, std::function<void()> onTap) {
    using engine::UiBuild;
    Page page;
    page.root = engine::GameObject::Create(name, root);
    engine::RectTransform::Stretch(page.root);
    // Takes the raycasts, so taps beside the ring stop here.
    UiBuild::AddImage(page.root, "Shade", "tut_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
    auto* box = UiBuild::AddImage(page.root, "MessageBox", "tut_textbox", boxPos, {860, 260});
    box->raycastTarget = false;
    // The text area is smaller than the 860 by 260 box, leaving 40 at each side and 30 above and
    // below.
    page.text = UiBuild::AddText(box->gameObject(), "Text", engine::Localization::Get(key), {0, 0}, {780, 200}, 40);
    page.text->color = kPointerInk;
    auto* ring = UiBuild::AddButton(page.root, "TutorialTap", "tut_highlight", ringPos, {230, 230}, "");
    ring->onClick.AddListener(std::move(onTap));
    page.tap = ring->gameObject();
    auto* hand = UiBuild::AddImage(page.tap, "Hand", "tut_hand", HandOffset, {150, 150});
    // The hand's offset of 51 and -67 lies within the ring's half size of 115, so it overlaps the
    // button and must let taps through.
    hand->raycastTarget = false;
    page.hand = hand->gameObject();
    return page;
}

}  // namespace jambry
