/*
 * Shows a waiting purchase as a card and passes the person's choice back to the store. Attach
 * hooks into the store's onQuestion, which calls Spawn to build the card; a button click reaches
 * Answer, which closes the card and settles the question. The card keeps a plain pointer to the
 * store, so the store must outlive it.
 */
#include "platform/StoreCard.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace platform {

using engine::GameObject;
using engine::UiBuild;

void StoreCard::Attach(LocalStore& store) {
    LocalStore* s = &store;
    // The handler holds this store's address, so a copy of the store would still open cards for
    // the original.
    store.onQuestion = [s](const StoreProduct& product) { Spawn(*s, product); };
}

StoreCard* StoreCard::Spawn(LocalStore& store, const StoreProduct& product) {
    GameObject* root = GameObject::Create("StoreCard");
    // Keeps the card through a scene change. If it vanished unanswered, the open question would go
    // on blocking purchases.
    engine::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* card = root->AddComponent<StoreCard>();
    card->store_ = &store;
    auto* shade = UiBuild::AddImage(root, "Shade", "", {0, 0}, {1080, 1920});
    shade->color = {0.05f, 0.05f, 0.08f, 0.8f};
    GameObject* panel = UiBuild::AddImage(root, "Panel", "store_card_frame", {0, -200}, {900, 1000})->gameObject();
    auto* head = UiBuild::AddText(panel, "Store", "Store", {0, 420}, {800, 90}, 50);
    head->color = engine::Color::White();
    constexpr engine::Color ink{0.13f, 0.15f, 0.17f, 1};
    UiBuild::AddText(panel, "Title", product.title, {0, 260}, {800, 100}, 58)->color = ink;
    UiBuild::AddText(panel, "Description", product.description, {0, 110}, {800, 180}, 38)->color = ink;
    UiBuild::AddText(panel, "Price", product.priceText, {0, -50}, {800, 100}, 64)->color = ink;
    engine::Ref<StoreCard> self(card);
    // Builds one listener per button. It holds a Ref rather than the raw pointer, so a click that
    // arrives after the card is gone finds null and does nothing.
    auto answer = [self](StoreAnswer a) {
        return [self, a] {
            if (auto* c = self.get()) c->Answer(a);
        };
    };
    auto* confirm = UiBuild::AddButton(panel, "ConfirmBtn", "store_btn_confirm", {0, -220}, {700, 130}, "Confirm purchase", 48);
    confirm->onClick.AddListener(answer(StoreAnswer::Approve));
    auto* cancel = UiBuild::AddButton(panel, "CancelBtn", "store_btn_cancel", {-185, -390}, {330, 120}, "Cancel", 44);
    cancel->onClick.AddListener(answer(StoreAnswer::Cancel));
    auto* fail = UiBuild::AddButton(panel, "FailBtn", "store_btn_fail", {185, -390}, {330, 120}, "Fail payment", 40);
    fail->onClick.AddListener(answer(StoreAnswer::Fail));
    return card;
}

void StoreCard::Answer(StoreAnswer answer) {
    // The first choice counts; a second click while the card is being removed is ignored.
    if (answered_) return;
    answered_ = true;
    engine::Destroy(gameObject());
    // The question may have been answered on the store directly, hence the check. The purchase
    // callbacks run inside this call and may open the next card.
    if (store_ && store_->HasQuestion()) store_->Answer(answer);
}

}  // namespace platform
