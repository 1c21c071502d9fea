/*
 * Hands the heart back to the prop factory; without one, nothing happens.
 */
#include "kitchen/HeartPropController.h"

#include "kitchen/PropFactory.h"

namespace jambry {

void HeartPropController::ReturnToPool() {
    if (auto* f = PropFactory::Instance()) f->DisposeHeart(this);
}

}  // namespace jambry
