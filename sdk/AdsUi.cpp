/*
 * Builds the root object of an ad popup, with its shade already on it.
 */
#include "sdk/AdsUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::GameObject* AdsUi::PopupRoot(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    // A null parent counts as not being on a canvas; it is tested first so that RootOf is not
    // asked about it.
    if (!parent || !engine::Canvas::RootOf(parent)) root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* shade = engine::UiBuild::AddImage(root, "Shade", "", {0, 0}, {1080, 1920});
    shade->color = {0, 0, 0, 0.6f};
    return root;
}

}  // namespace jambry
