/*
 * Hands a finished dish prop to PropFactory, when one exists.
 */
#include "kitchen/DishPropController.h"

#include "kitchen/PropFactory.h"

namespace jambry {

void DishPropController::ReturnToPool() {
    if (auto* f = PropFactory::Instance()) f->DisposeDish(this);
}

}  // namespace jambry
