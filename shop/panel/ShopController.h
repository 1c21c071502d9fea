#pragma once
// The hub's shop popup with its three tabs: packages (1), boosters for rubies (2) and ruby packs
// (3). The ruby tab is made for the player's class at its first view in each opening and dropped
// when the shop closes. Closing without a money purchase may offer a few free rubies for a video.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace jambry {

class ShopController : public UIView {
public:
    static constexpr int kPackagesTab = 1;
    static constexpr int kBoostersTab = 2;
    static constexpr int kRubiesTab = 3;

    // The hub's shop while one is built.
    static ShopController* Instance() { return instance_.get(); }

    std::string popUpClip = "popup";
    engine::Ref<engine::GameObject> shopPanel, packagePanel, itemPanel;
    // Where the ruby tab is made.
    engine::Ref<engine::GameObject> tabArea;
    // One ruby-tab template per player class 0..4.
    std::vector<engine::Template> rubyPanelTemplates;
    engine::Ref<engine::GameObject> rubyPanel;
    // Tabs after the ruby tab (4, 5, ...), added by other features through ShopBuilder.
    std::vector<engine::Ref<engine::GameObject>> extraPanels;
    // The tab buttons' pictures, tab 1 first; the open tab's shows "shop_tab_on".
    std::vector<engine::Ref<engine::Image>> tabButtons;
    // Runs once when the shop has closed, then is cleared.
    std::function<void()> onShopClose;
    bool isPurchasedInapp = false;
    bool isOpened = false;
    int currentTab = 0;
    // The level's lighter twin: no back-stack entry, no animation.
    bool inLevel = false;

    bool IsPurchasedInapp() const { return isPurchasedInapp; }

    void OpenShopPanel(int panelIndex);
    void Init(int panelIndex);
    void OnClickPackagePanel() { Init(kPackagesTab); }
    void OnClickItemPanel() { Init(kBoostersTab); }
    void OnClickRubyPanel() { Init(kRubiesTab); }
    void OnClickClose();
    void OnHide() override;
    // Offers the free-ruby video popup after a close; true when it was opened.
    bool CanShowRubyReward();

    void Awake() override;
    void OnDestroy() override;

private:
    void Close();
    inline static engine::Ref<ShopController> instance_;
};

}  // namespace jambry
