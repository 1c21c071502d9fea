#pragma once
// Builds the hub's shop popup in code: the frame, the tab buttons, the packages tab (package
// tiles and the remove-ads tiles), the boosters tab (one tile per configured booster) and the
// ruby-tab templates, one per player class. Other features add tabs of their own before the hub
// is built (AddTab): each gets a tab button after the ruby tab and a panel to fill.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace jambry {

class CookingIAPButton;
class ShopController;

class ShopBuilder {
public:
    static constexpr const char* kProductPrefix = "com.brenmo.game.cooking.quorvo.jambry.";

    struct Tab {
        std::string labelKey, label;
        std::function<void(engine::GameObject* panel)> fill;
    };
    // Tabs after the ruby tab, numbered 4, 5, ... in the order added.
    static void AddTab(Tab tab);
    static void ClearTabs();

    // The shop under parent (the hub's overlay canvas), closed; inLevel: the level's shop
    // (a ShopGamePlayController whose tiles report the in-level purchase place).
    static ShopController* Build(engine::GameObject* parent, bool inLevel = false);
    // The ruby tab of a player class 0..4.
    static engine::Template RubyTab(int playerClass);
    // The ruby products of a class, cheapest first.
    static std::vector<std::string> RubyProducts(int playerClass);

    // A store button for productId at pos under parent: its picture, its price label (from the
    // pack table until the store's own text is there) and the grant handler.
    static CookingIAPButton* StoreButton(engine::GameObject* parent, const std::string& name, const std::string& productId,
                                         engine::Vec2 pos, engine::Vec2 size, std::function<void()> grant);
    // A plain button bound to onClick.
    static engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                  std::function<void()> onClick, int fontSize = 44);
    template <class T>
    static std::function<void()> Call(T* target, void (T::*method)()) {
        engine::Ref<T> ref(target);
        return [ref, method] {
            if (auto* t = ref.get()) (t->*method)();
        };
    }
    // The picture of a booster item id.
    static std::string ItemSprite(int itemId);
    // The booster's picture while it is still locked: its own, greyed, with a lock.
    static std::string LockedItemSprite(int itemId);
    // "$4.99" from the pack table.
    static std::string PriceLabel(const std::string& productId);
};

}  // namespace jambry
