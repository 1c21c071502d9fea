/*
 * Assembles the Christmas popup and its hub button and wires both to a ChristmasEventController.
 * The controller and its panel go under the overlay, or under the HUD when there is no overlay,
 * while the button sits on the HUD. Each pack card gets its own ChristmasPackController, collected
 * in packControllers for the event controller to watch. Button and panel are handed over inactive,
 * and the controller decides when they appear.
 */
#include "rewards/christmas/ChristmasBuilder.h"

#include "core/scenes/HubCaption.h"
#include "core/Theme.h"
#include "core/scenes/HubButtonSlots.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "rewards/christmas/ChristmasEventController.h"
#include "rewards/christmas/ChristmasPackController.h"

#include <fmt/format.h>

namespace jambry {
namespace {

using engine::GameObject;
using engine::UiBuild;

std::string L(const std::string& key, const char* fallback) { return engine::Localization::GetOr(key, fallback); }

struct PackLook {
    int rubies;
    const char* price;
    const char* sprite;
};
// The order matters: entry i fills card i + 1 and is sold under PackPrefix followed by i + 1.
// Moving an entry would attach its rubies and price to a different product id.
constexpr PackLook kPacks[3] = {{150, "$1.99", "christmas_pack_1"}, {450, "$4.99", "christmas_pack_2"}, {1000, "$9.99", "christmas_pack_3"}};

}  // namespace

ChristmasEventController* ChristmasBuilder::Attach(GameObject* hud, GameObject* overlay) {
    // Closing the popup switches off the Panel child, not this root. The controller and the
    // animator sit here so that the countdown can go on while the popup is closed.
    GameObject* root = GameObject::Create("ChristmasEvent", overlay ? overlay : hud);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("Popup");
    auto* event = root->AddComponent<ChristmasEventController>();
    engine::Ref<ChristmasEventController> ref(event);

    auto* btn = UiBuild::AddButton(hud, "ChristmasBtn", "christmas_event_btn", HubButtonSlots::kChristmas, {150, 150}, "");
    event->eventBtnCountdown = UiBuild::AddText(btn->gameObject(), "CountDown", "", {0, -92}, {220, 44}, 30);
    HubCaption::Plate(event->eventBtnCountdown.get());
    btn->onClick.AddListener([ref] {
        if (auto* e = ref.get()) e->OnClickOpenPanel();
    });
    event->eventBtn = btn->gameObject();
    // Stays hidden until StartSequence has checked the event window, the level reached and the
    // packs already bought.
    btn->gameObject()->SetActive(false);

    GameObject* panel = GameObject::Create("Panel", root);
    engine::RectTransform::Stretch(panel);
    UiBuild::AddImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    GameObject* frame = UiBuild::AddImage(panel, "Frame", "christmas_frame", {0, 0}, {980, 1400})->gameObject();
    const engine::Color ink{0.55f, 0.08f, 0.08f, 1.0f};
    UiBuild::AddText(frame, "Title", L("christmas_title", "Christmas treats"), {0, 610}, {800, 100}, 58)->color = ink;
    event->eventPanelCountDown = UiBuild::AddText(frame, "CountDown", "", {0, 520}, {600, 60}, 40);
    event->eventPanelCountDown->color = ink;
    UiBuild::AddButton(frame, "CloseBtn", "btn_close", {430, 630}, {100, 100}, "")->onClick.AddListener([ref] {
        if (auto* e = ref.get()) e->OnClickClose();
    });
    for (int i = 0; i < 3; ++i) {
        // The card centres fall at y 260, -80 and -420, which leaves 40 units between cards 300
        // high.
        const float y = 260.0f - 340.0f * static_cast<float>(i);
        GameObject* card = UiBuild::AddImage(frame, fmt::format("Pack{}", i + 1), "christmas_pack_card", {0, y}, {860, 300})->gameObject();
        UiBuild::AddImage(card, "Picture", kPacks[i].sprite, {-300, 0}, {220, 220})->raycastTarget = false;
        UiBuild::AddImage(card, "Ruby", "ruby", {-80, 40}, {80, 80})->raycastTarget = false;
        UiBuild::AddText(card, "Amount", fmt::format("x{}", kPacks[i].rubies), {40, 40}, {200, 70}, 48)->color = ink;
        auto* pack = card->AddComponent<ChristmasPackController>();
        // The suffix counts from 1, so the first card's product id ends in "christmas1".
        pack->packSku = fmt::format("{}{}", PackPrefix, i + 1);
        pack->rubyAmount = kPacks[i].rubies;
        auto* buy = UiBuild::AddButton(card, "BuyBtn", "btn_green", {260, -60}, {260, 100}, kPacks[i].price, 40);
        pack->buyBtn = buy;
        // AddButton creates the label itself, so the text is looked up among the button's
        // children. This gives the pack controller a handle on the price, which starts as the
        // fixed text from kPacks.
        pack->currPackPriceTxt = buy->gameObject()->GetComponentInChildren<engine::Text>();
        engine::Ref<ChristmasPackController> p(pack);
        buy->onClick.AddListener([p] {
            if (auto* c = p.get()) c->OnClickBuy();
        });
        event->packControllers.emplace_back(pack);
    }
    event->eventPanel = panel;
    panel->SetActive(false);
    return event;
}

}  // namespace jambry
