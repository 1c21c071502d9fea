/*
 * Tracks the no-ads badges and destroys them once they are no longer wanted. Adding a badge starts
 * the Watch routine unless _checking shows that one is running. Watch ends when the list is empty
 * or the saved flag is 1, and a badge added after that starts it again.
 */
#include "shop/badges/RemoveAdsIconController.h"

#include "core/DataController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "shop/badges/RemoveAdsIcon.h"

#include <algorithm>

namespace jambry {

void RemoveAdsIconController::Awake() {
    // The first controller keeps Instance, and OnDestroy clears it only if it is the holder.
    if (!Instance) Instance = this;
    _removeAdsIcons.clear();
}

void RemoveAdsIconController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void RemoveAdsIconController::AddToList(engine::GameObject* icon) {
    _removeAdsIcons.emplace_back(icon);
    if (!_checking) StartRoutine(Watch());
}

void RemoveAdsIconController::RemoveFromList(engine::GameObject* icon) {
    auto it = std::find_if(_removeAdsIcons.begin(), _removeAdsIcons.end(),
                           [icon](const engine::Ref<engine::GameObject>& r) { return r.get() == icon; });
    if (it != _removeAdsIcons.end()) _removeAdsIcons.erase(it);
}

void RemoveAdsIconController::DestroyAllIcons() {
    // The list is moved out first because a badge's OnDisable calls RemoveFromList, which must not
    // change the vector that this loop walks.
    auto icons = std::move(_removeAdsIcons);
    _removeAdsIcons.clear();
    for (auto it = icons.rbegin(); it != icons.rend(); ++it)
        if (auto* icon = it->get()) engine::Destroy(icon);
}

engine::Routine RemoveAdsIconController::Watch() {
    _checking = true;
    for (;;) {
        // Dead references go first, so a list of nothing but destroyed badges counts as empty and
        // the polling stops.
        std::erase_if(_removeAdsIcons, [](const engine::Ref<engine::GameObject>& r) { return !r; });
        auto* data = DataController::Instance.get();
        if (_removeAdsIcons.empty() || (data && data->RemoveAds() == 1)) {
            DestroyAllIcons();
            _checking = false;
            co_return;
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}

engine::GameObject* RemoveAdsIconController::SpawnIcon(engine::GameObject* host) {
    if (!host) return nullptr;
    const engine::Template& t = _removeAdsIconTemplate ? _removeAdsIconTemplate : Template();
    auto* badge = engine::Instantiate(t, host);
    if (!badge) return nullptr;
    if (auto* rt = badge->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    // The badge is already among the children: with three in all it gets index 2, the last, which
    // is drawn on top.
    badge->SetSiblingIndex(static_cast<int>(host->children().size()) - 1);
    return badge;
}

engine::Template RemoveAdsIconController::Template() {
    return [](engine::GameObject* parent) {
        auto* img = engine::UiBuild::AddImage(parent, "RemoveAdsIcon", "noads_badge", {0, 0}, {80, 80});
        img->raycastTarget = false;
        // The badge sits on the button's upper right corner, clear of its label.
        if (auto* rt = img->GetComponent<engine::RectTransform>()) {
            rt->SetAnchors({1, 1}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
        }
        // This component is what registers the badge; without it Watch would not find the badge to
        // remove it.
        img->gameObject()->AddComponent<RemoveAdsIcon>();
        return img->gameObject();
    };
}

}  // namespace jambry
