#pragma once
// The hub's rotating sale packs and its post-level offer decision. Players of class 1 to 4 see one
// pack on sale at a time: per class two chains of an origin pack and two discounted versions, each
// on sale for its product's lifeTime, chain 1 then chain 2, the whole cycle starting again when it
// has run; buying anything in a chain drops that chain's discounted windows. After a level the
// starter pack, else the sale pack, opens by itself, spaced 12 hours apart (6 after three wins or
// more than two losses in this run, or with no energy left).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <array>
#include <string>

namespace engine {
class Text;
}

namespace jambry {

class PacksLogicController : public engine::Component {
public:
    static constexpr const char* kPackTimestamp = "pack_timestamp";
    static constexpr int kSlots = 8;  // two per class 1..4

    std::array<engine::Ref<engine::GameObject>, 2> packIcons;  // [0] origin, [1] discounted
    engine::Ref<engine::GameObject> saleIcon;
    std::array<engine::Template, kSlots> originPacks, salePacksLevel1, salePacksLevel2;
    std::array<std::string, kSlots> originPacksId, saleLevel1PacksId, saleLevel2PacksId;
    engine::Ref<engine::GameObject> cameraCanvas, shopBtn;
    // run time
    std::string activePack;
    int activePackIndex = -1;
    engine::Ref<engine::Text> countDownText;
    double packLifeTime = 0, packTimeStamp = 0;

    void Start() override;
    // Works out which pack is on sale now (also when the hub starts).
    void SetUp();
    double GetPackCycleTime() const;
    engine::Template GetActiveSaleTemplate() const;
    void OnClickOpenPackPanel();
    static bool CheckWinLoseOpenCondition();
    static bool StarterDue();
    static bool SaleDue();
    bool CanOpenPackPanel() const;
    void CheckAndOpenPackPanel();

    // The icons at pos under parent, the popups made under cameraCanvas, the slots filled with
    // the sale products of the pack table.
    static PacksLogicController* Build(engine::GameObject* parent, engine::Vec2 pos, engine::GameObject* cameraCanvas);

private:
    static bool Spaced(double since);
    static int PlayerClass();
    bool ChainBought(int slot) const;
    // Refreshes the window's stamp when it is over a cycle old; true while it runs.
    bool Visit(const std::string& id, double cycle) const;
    void PutOnSale(int slot, int level, int index);
    void Tick();
};

}  // namespace jambry
