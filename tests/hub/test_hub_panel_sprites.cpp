// Every sprite name the hub's panels show or switch to has a picture in assets/Sprites/: the
// upgrade tabs of every restaurant with content, the ruby panel, the replay panel and roulette, the
// detail panel, the truck, the small popups and the islands screen.
#include "engine/Assets.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "hub/boosters/FreeBoostPanelController.h"
#include "hub/detail/DetailPanelBuilder.h"
#include "hub/helpers/ItemHelperController.h"
#include "hub/helpers/UpgradeHelperController.h"
#include "hub/islands/IslandElement.h"
#include "hub/islands/IslandPanelController.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "hub/popups/ProfilePicController.h"
#include "hub/popups/RateUsController.h"
#include "hub/popups/UpdateVersionPanel.h"
#include "hub/replay/ReplayPanel.h"
#include "hub/truck/IceCreamController.h"
#include "hub/truck/IceCreamTruckBuilder.h"
#include "hub/truck/SkeletonImageLook.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "hub/upgrades/UpgradePanelsBuilder.h"
#include "hub/upgrades/UpgradeWithRubyPanel.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "tests/hub/HubPanelFixture.h"

#include <set>

using namespace jambry;

namespace {

using Names = std::set<std::string>;

// Skips empty entries, because an empty name would later be looked up as "Sprites/.svg" and
// reported as missing. Names shared by several tables collapse in the set.
void AddAll(Names& out, const std::vector<std::string>& v) {
    for (const auto& s : v)
        if (!s.empty()) out.insert(s);
}

// Depth-first over the object and its children, with no test of active state here. It takes the
// name each Image holds now, then the tables of names that known components can switch to later. A
// component with a new sprite table needs its own line here, or its unused looks go unchecked.
void Walk(const engine::GameObject* g, Names& out) {
    for (auto* im : g->GetComponents<engine::Image>())
        if (!im->sprite.empty()) out.insert(im->sprite);
    if (auto* b = g->GetComponent<UpgradeItemBtn>()) AddAll(out, b->itemSprites);
    if (auto* b = g->GetComponent<GamePlayItemBtn>()) AddAll(out, b->boostSprites);
    if (auto* p = g->GetComponent<ReplayPanel>()) {
        AddAll(out, p->objectiveSprites);
        AddAll(out, p->limitSprites);
        AddAll(out, p->conditionSprites);
        AddAll(out, p->iconSprites);
    }
    if (auto* p = g->GetComponent<FreeBoostPanelController>()) AddAll(out, p->iconSprites);
    if (auto* t = g->GetComponent<IceCreamController>()) AddAll(out, t->sprEffectLevel);
    // These tables are maps from an animation or skin to a sprite, so AddAll does not fit; the
    // values go in directly, without its filter for empty names.
    if (auto* look = g->GetComponent<SkeletonImageLook>()) {
        for (const auto& [anim, sprite] : look->byAnimation) out.insert(sprite);
        for (const auto& [skin, sprite] : look->bySkin) out.insert(sprite);
    }
    if (auto* i = g->GetComponent<IslandElement>()) AddAll(out, i->islandMats);
    for (auto* child : g->children()) Walk(child, out);
}

class HubPanelSprites : public hubtest::HubPanelTest {};

TEST_F(HubPanelSprites, EveryPanelSpriteHasAPicture) {
    // The chapter is set before the tabs are built, and nothing here removes the first pass's
    // tabs, so the one walk at the end covers both restaurants.
    for (int chapter : {1, 2}) {
        dc->currentChapter = chapter;
        auto* machines = UpgradePanelsBuilder::BuildMachineTab(canvas);
        UpgradePanelsBuilder::BuildIngredientTab(canvas);
        // Walk follows children, not the fields that hold templates, so an effect has to be
        // instantiated under the canvas to be reached. The truck's claim and upgrade templates
        // below need the same.
        engine::Instantiate(machines->tapParticle, canvas);
        engine::Instantiate(machines->upgradeEffect, canvas);
    }
    engine::Instantiate(UpgradeHelperController::Template(), canvas);
    engine::Instantiate(ItemHelperController::Template(), canvas);
    UpgradeWithRubyPanel::Build(canvas);
    engine::Instantiate(ReplayPanel::Template(), canvas);
    engine::Instantiate(FreeBoostPanelController::Template(), canvas);
    engine::Instantiate(UpdateVersionPanel::Template(), canvas);
    DetailPanelBuilder::Build(canvas, nullptr);
    auto* truck = IceCreamTruckBuilder::Build(canvas, canvas);
    engine::Instantiate(truck->iceCreamClaimTemplate, canvas);
    engine::Instantiate(truck->iceCreamUpgradeTemplate, canvas);
    ItemMessagePanel::Build(canvas);
    RateUsController::Build(canvas);
    engine::Scene scene("Zones");
    IslandPanelController::BuildScene(scene);
    // Names are read only after two frames, so a sprite set in the new components' first frames is
    // seen too.
    Frames(2);
    // Put in by hand, so the default picture is checked whether or not an Image shows it.
    Names names{ProfilePicController::kDefaultPicture};
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) Walk(root, names);
    // Collects all the missing names before failing, so one run lists the lot.
    std::vector<std::string> missing;
    for (const auto& n : names)
        if (!engine::Assets::Exists("Sprites/" + n + ".svg")) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    // Without this an empty walk would pass, since no names means none missing; at least 41
    // distinct names are required.
    EXPECT_GT(names.size(), 40u);
}

}  // namespace
