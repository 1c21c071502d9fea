#include "tests/support/app/TapAudit.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RenderList.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <map>
#include <span>
#include <vector>

namespace testsupport {

namespace {

constexpr float kScreenW = 1080, kScreenH = 1920;

bool Within(const engine::GameObject* obj, const engine::GameObject* root) {
    return obj && root && (obj == root || obj->IsChildOf(root));
}

std::string PathOf(const engine::GameObject* obj) { return obj ? obj->Path() : std::string(); }

struct Target {
    engine::Selectable* control;
    const engine::GameObject* object;
    engine::Vec2 centre;
    size_t drawIndex;
};

bool OnScreen(engine::Vec2 p, const engine::Drawable& d) {
    if (p.x < 0 || p.x > kScreenW || p.y < 0 || p.y > kScreenH) return false;
    return !d.clip || d.clip->Contains(p);  // scrolled out of its view
}

// The drawn, tappable buttons in draw order (a button counted at its own first drawable).
std::vector<Target> Targets(std::span<const engine::Drawable> list) {
    std::vector<Target> out;
    std::map<const engine::GameObject*, bool> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& d = list[i];
        if (!d.object || seen.count(d.object)) continue;
        seen[d.object] = true;
        auto* control = const_cast<engine::GameObject*>(d.object)->GetComponent<engine::Selectable>();
        if (!control || !control->IsInteractable() || !engine::RenderList::Visible(d)) continue;
        engine::Vec2 at;
        if (!engine::Input::ScreenCentre(d.object, at) || !OnScreen(at, d)) continue;
        out.push_back({control, d.object, at, i});
    }
    return out;
}

// True when something under root stops taps over the whole screen: the shade of a popup.
bool FillsScreen(const engine::GameObject* root, std::span<const engine::Drawable> list) {
    for (const auto& d : list)
        if (d.raycastTarget && !d.world && d.rect.width >= kScreenW * 0.95f && d.rect.height >= kScreenH * 0.95f &&
            Within(d.object, root))
            return true;
    return false;
}

// The popup that covers the button on purpose: the nearest object around what the tap reached
// that fills the screen and does not hold the button itself.
const engine::GameObject* CoveringPopup(const engine::GameObject* reached, const engine::GameObject* button,
                                        std::span<const engine::Drawable> list) {
    for (const auto* a = reached; a && !Within(button, a); a = a->parent())
        if (FillsScreen(a, list)) return a;
    return nullptr;
}

// The scroll view around obj, when there is one: its content moves out from under what covers it.
const engine::GameObject* ScrollViewAround(const engine::GameObject* obj) {
    for (const auto* a = obj ? obj->parent() : nullptr; a; a = a->parent())
        if (const_cast<engine::GameObject*>(a)->GetComponent<engine::ScrollRect>()) return a;
    return nullptr;
}

}  // namespace

std::vector<std::string> TapAudit::Buttons() {
    std::vector<std::string> out;
    for (const auto& t : Targets(engine::RenderList::Current(engine::World::Current()))) out.push_back(PathOf(t.object));
    return out;
}

std::vector<TapFault> TapAudit::Check(const std::string& front) {
    // Copies: the raycasts below may rebuild the shared list.
    const std::vector<engine::Drawable> list = engine::RenderList::BuildAll(engine::World::Current());
    std::vector<TapFault> faults;
    const engine::GameObject* top = nullptr;
    if (!front.empty()) {
        // The last drawn of that name (two of a kind may stand one over the other); its own object
        // may draw nothing, so the nearest object of that name around each drawn one counts.
        for (auto d = list.rbegin(); d != list.rend() && !top; ++d)
            for (const auto* a = d->object; a && !top; a = a->parent())
                if (a->name() == front && a->activeInHierarchy()) top = a;
        if (!top) faults.push_back({front, "", front + " is not on the screen"});
    }
    for (const auto& t : Targets(list)) {
        const bool inFront = top && Within(t.object, top);
        const engine::TapHit hit = engine::Input::Raycast(t.centre);
        if (hit.control != t.control) {
            const engine::GameObject* reached = hit.element;
            if (!inFront && reached && CoveringPopup(reached, t.object, list)) continue;
            // Scrolled under a fixed button of the screen: a person scrolls it out first.
            if (const auto* view = ScrollViewAround(t.object); !inFront && view && reached && !Within(reached, view)) continue;
            std::string why = PathOf(t.object) + " does not take a tap at its centre: ";
            if (!reached) why += "nothing there stops the tap";
            else why += "it lands on " + PathOf(reached) + (hit.control && hit.control->gameObject() != reached
                                                                 ? " (button " + PathOf(hit.control->gameObject()) + ")"
                                                                 : "");
            faults.push_back({PathOf(t.object), PathOf(reached), why});
            continue;
        }
        if (!inFront) continue;
        // Nothing from outside the front popup is drawn over its buttons.
        for (size_t i = t.drawIndex + 1; i < list.size(); ++i) {
            const auto& d = list[i];
            if (!engine::RenderList::Visible(d) || d.world || !d.rect.Contains(t.centre) || Within(d.object, top)) continue;
            faults.push_back({PathOf(t.object), PathOf(d.object),
                              PathOf(t.object) + " of the front popup is drawn over by " + PathOf(d.object)});
            break;
        }
    }
    return faults;
}

}  // namespace testsupport
