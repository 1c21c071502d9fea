/*
 * Tracks open popups as a stack of kinds plus a map from kind to the view last registered, and
 * turns an Escape press into a close request. Update polls the key on the installed instance;
 * OnBackKey then takes the top kind, finds its view in the map or through the active screen, and
 * calls OnHide. OnBackKey does not pop the stack itself, so the entry stays until PopUiOutStack,
 * RemoveEntry or ClearStack is called.
 */
#include "core/UIController.h"

#include "core/BackLock.h"

#include "engine/Input.h"
#include "engine/Log.h"

namespace jambry {

namespace {
engine::Ref<UIController> g_ui;

// The registry macro expands to one case label per listed kind, so listing a kind twice there
// fails to compile.
bool KindHasProperty(UIType kind) {
    switch (kind) {
#define JAMBRY_UI_CASE(prop, k) case UIType::k:
        JAMBRY_UI_REGISTRY(JAMBRY_UI_CASE)
#undef JAMBRY_UI_CASE
        return true;
    default:
        return false;
    }
}
}  // namespace

UIController* UIController::Instance() { return g_ui.get(); }

void UIController::SetCanBack(bool on) {
    if (on && BackLock::Held()) {
        engine::Log::Info("Back key stays locked for a tutorial step");
        return;
    }
    canBack_ = on;
}

void UIController::Awake() {
    if (g_ui && g_ui.get() != this) {
        engine::Destroy(gameObject());
    } else {
        g_ui = this;
        uiStack.clear();
        canBack_ = true;
        engine::DontDestroyOnLoad(gameObject());
    }
    // The screen never sleeps: the desktop window does not blank while the game runs, so there is
    // no setting to change here.
}

void UIController::Update() {
    if (Instance() == this && engine::Input::GetKeyDown(engine::Key::Escape)) OnBackKey();
}

void UIController::PushUitoStack(UIType uiType) { uiStack.push_back(uiType); }

void UIController::PopUiOutStack() {
    if (!uiStack.empty()) uiStack.pop_back();
}

bool UIController::RemoveEntry(UIType uiType) {
    for (auto it = uiStack.rbegin(); it != uiStack.rend(); ++it) {
        if (*it != uiType) continue;
        // A reverse iterator's base() points one element past it, hence the std::next. With [Shop,
        // Setting, Shop], removing Shop erases index 2 and leaves [Shop, Setting].
        uiStack.erase(std::next(it).base());
        return true;
    }
    return false;
}

void UIController::ClearStack() { uiStack.clear(); }

UIType UIController::GetCurrentUi() const { return uiStack.empty() ? UIType::none : uiStack.back(); }

bool UIController::HasProperty(UIType kind) { return KindHasProperty(kind); }

engine::Ref<UIView> UIController::View(UIType kind) const {
    auto it = registry_.find(kind);
    return it == registry_.end() ? engine::Ref<UIView>() : it->second;
}

void UIController::Register(UIType kind, UIView* view) {
    // Registering a kind again replaces its view but still adds a second stack entry, which needs
    // its own removal.
    registry_[kind] = view;
    uiStack.push_back(kind);
}

void UIController::SpawnNoAdsWarningInGame(engine::GameObject* parent) {
    if (!NoInternetInGamePlay) {
        engine::Log::Warning("UIController: no template for the no-video warning");
        return;
    }
    engine::Instantiate(NoInternetInGamePlay, parent);
}

void UIController::OnBackKey() {
    if (!canBack_) return;
    if (!screen_.owner) return;  // no screen answers the key (start, loading) or it was destroyed
    if (uiStack.empty()) {
        if (screen_.openFallback) screen_.openFallback();
        return;
    }
    const UIType top = GetCurrentUi();
    if (!screen_.handles || !screen_.handles(top)) return;
    UIView* view = nullptr;
    if (KindHasProperty(top))
        view = View(top).get();
    else if (screen_.ownPanel)
        view = screen_.ownPanel(top);
    if (view) view->OnHide();
}

}  // namespace jambry
