#pragma once
// The customer-skin shop: two tabs (skins for sale, skins owned), a preview of the selected skin,
// its price and a buy button. A skin bought for rubies is owned, saved and put at the front of the
// show-off list, so the next level shows it first. The popup is not on the back-navigation stack.
#include "core/UIView.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace jambry {

class CustomerUIItem;
struct CustomerScriptable;

class CustomerPanel : public UIView {
public:
    engine::Ref<engine::Animator> backgroundAnim;
    engine::Ref<engine::GameObject> infoPanel;
    engine::Template customerItemTemplate;
    engine::Ref<engine::GameObject> skeletonGraphic;
    std::array<std::string, 2> topBtnSprites{"skin_tab", "skin_tab_selected"};
    std::array<engine::Ref<engine::Image>, 2> topBtnImages{};
    engine::Ref<engine::GameObject> btnBuy;
    std::vector<int> customerShop;
    std::vector<int> customerUnlocked;
    int currentCustomerId = 0;
    engine::Ref<engine::Text> txtCost, txtGem;
    engine::Ref<engine::GameObject> content;
    std::string justOpenedCustomerId;

    static engine::Template Template();

    void Start() override;
    void OnDestroy() override;

    void OnUpdateCustomerData();
    void ShowCustomerShop();
    void ShowCustomerUnlocked();
    void OnClickUiItem(CustomerUIItem* item);
    void OnClickBuy();
    void OnClickBtnShop();
    void ShowInfo();
    void HideInfo();
    void UpdateRubyText();
    void OnHide() override;
    void UpdateTopButton(int index);

private:
    void Fill(const std::vector<int>& ids, bool shopTab);
    static const CustomerScriptable* Definition(int id);
    int listenerId_ = -1;
    bool closing_ = false;
};

}  // namespace jambry
