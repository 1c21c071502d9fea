/*
 * Puts a backing picture behind a caption, copying the caption's position and size once, at the
 * call, so the caption must be laid out first.
 */
#include "core/scenes/HubCaption.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry::HubCaption {

void Plate(engine::Text* caption) {
    if (!caption) return;
    engine::GameObject* text = caption->gameObject();
    engine::GameObject* parent = text->parent();
    auto* rect = text->GetComponent<engine::RectTransform>();
    if (!parent || !rect) return;
    // Totals for both sides together: a caption of 200 by 40 gets a plate of 216 by 48.
    constexpr engine::Vec2 kMargin{16, 8};
    auto* plate = engine::UiBuild::AddImage(parent, text->name() + "Plate", "hub_name_plate", rect->anchoredPosition(),
                                            {rect->sizeDelta.x + kMargin.x, rect->sizeDelta.y + kMargin.y});
    plate->raycastTarget = false;
    // Taking the caption's index puts the plate in front of it in the sibling order, so the text
    // is drawn on top.
    plate->gameObject()->SetSiblingIndex(text->GetSiblingIndex());
    caption->color = engine::Color::White();
}

}  // namespace jambry::HubCaption
