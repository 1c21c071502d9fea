/*
 * Gives an ice cream to a customer: checks that one may be used, takes it from the stock, then
 * flies a prop over and triggers the customer's reaction. The charge is made and saved before the
 * delivery routine starts, so nothing that happens in flight changes the stock. The count badge is
 * hidden during the delivery and shown again at its end.
 */
#include "kitchen/boosters/IceCreamItem.h"

#include "core/DataController.h"
#include "core/ItemType.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "kitchen/CustomerController.h"
#include "kitchen/panels/LevelReports.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <fmt/format.h>

namespace jambry {

namespace {
constexpr int kIceCream = ItemId(ItemType::IceCream);
}

void IceCreamItem::Start() {
    auto* dc = DataController::Instance.get();
    // Without data the button stays hidden, just as for a locked ice cream.
    gameObject()->SetActive(dc && dc->IsItemUnlocked(kIceCream));
    ShowStock(true);
}

// The badge is the text's parent; the number is updated even when the badge is being hidden.
void IceCreamItem::ShowStock(bool badge) {
    auto* dc = DataController::Instance.get();
    if (auto* t = itemQuantity.get()) {
        t->text = std::to_string(dc ? dc->GetItemQuantity(kIceCream) : 0);
        if (auto* b = t->gameObject()->parent()) b->SetActive(badge);
    }
}

// A false result means that nothing was charged and the customer is unaffected.
bool IceCreamItem::CanUseIceCreamToCustomer(CustomerController& customer) {
    auto* dc = DataController::Instance.get();
    if (isTut || !dc || !dc->IsItemUnlocked(kIceCream) || dc->GetItemQuantity(kIceCream) <= 0) return false;
    dc->UseItem(kIceCream, 1);
    LevelReports::LogResourceSpend(LevelReports::ItemName(kIceCream), "ice_cream_panel", 1);
    dc->SaveData();
    platform::Services::analytics().LogEvent("use_icecream");
    ShowStock(true);
    // Passed as a checked reference, because the customer may be gone before the routine resumes.
    StartRoutine(Deliver(engine::Ref<CustomerController>(&customer)));
    return true;
}

engine::Routine IceCreamItem::Deliver(engine::Ref<CustomerController> customer) {
    ShowStock(false);
    engine::Vec3 from = transform().position();
    from.z -= 0.2f;
    if (auto* prop = iceCreamProp ? engine::Instantiate(iceCreamProp, from, nullptr) : nullptr) {
        // Aims 1.5 above the customer's position; with no customer left the prop stays at its
        // start until the tween ends.
        engine::Vec3 to = customer ? customer->transform().position() + engine::Vec3{0, 1.5f, -0.1f} : from;
        engine::Ref<engine::GameObject> ref(prop);
        engine::Tweens::Move(prop, to, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetId(fmt::format("iceCream{}", engine::Time::time()))
            .OnComplete([ref] {
                if (auto* p = ref.get()) engine::Destroy(p);
            });
    }
    // Half the tween's 0.5 s, so the customer reacts without waiting for the flight to end; the
    // prop is destroyed by its own tween.
    co_await engine::WaitForSecondsRealtime(0.25f);
    if (auto* c = customer.get()) c->OnIceCreamActive();
    ShowStock(true);
}

}  // namespace jambry
