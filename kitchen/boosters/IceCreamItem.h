#pragma once
// The ice-cream counter of the level screen: an owned ice cream is used by itself on a customer
// whose patience falls below half, flies to the customer and refills their patience.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace jambry {

class CustomerController;

class IceCreamItem : public engine::Component {
public:
    engine::Ref<engine::Text> itemQuantity;
    engine::Template iceCreamProp;
    bool isTut = false;

    void Start() override;
    // True when an ice cream was used on the customer.
    bool CanUseIceCreamToCustomer(CustomerController& customer);

private:
    engine::Routine Deliver(engine::Ref<CustomerController> customer);
    void ShowStock(bool badge);
};

}  // namespace jambry
