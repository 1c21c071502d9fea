/*
 * Decides once, at Start, whether the list stays where the scene puts it or jumps to posX, from
 * the pass's active setting and two preferences.
 */
#include "rewards/pass/ScrollForShopRubyController.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "rewards/pass/EventPassSchedule.h"

namespace jambry {

bool ScrollForShopRubyController::KeepsPlace() {
    using engine::PlayerPrefs;
    return EventPassSchedule::Active() && PlayerPrefs::GetInt(EventPassSchedule::HAS_SHOW, 0) == 1 &&
           PlayerPrefs::GetInt(EventPassSchedule::EP_BUY_PACK, 0) != 1;
}

void ScrollForShopRubyController::Start() {
    if (KeepsPlace()) return;
    // The vertical position becomes 0 too.
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({posX, 0});
}

}  // namespace jambry
