// Where the order boards of the built-in kitchens land on the screen: with every seat taken, three
// dishes wanted on each board and its heart and tick showing, no two boards (their pictures, the
// dishes on them, the patience bar and the icons) overlap, none overlaps the combo bar above them,
// and every one lies inside the window. The rectangles are the render list's, in the reference
// screen every window scale shows whole.
#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "kitchen/ProductFactory.h"
#include "kitchen/SeatController.h"
#include "tests/kitchen/SceneFixture.h"

#include <optional>
#include <string>
#include <vector>

using namespace jambry;

namespace {

bool Within(const engine::GameObject* g, const engine::GameObject* root) {
    for (; g; g = g->parent())
        if (g == root) return true;
    return false;
}

// The rectangle around every drawable of root's subtree; nullopt when it draws nothing.
std::optional<engine::Rect> Bounds(engine::World& world, const engine::GameObject* root) {
    std::optional<engine::Rect> box;
    for (const auto& d : engine::RenderList::Current(world)) {
        if (!engine::RenderList::Visible(d) || !Within(d.object, root)) continue;
        if (!box) {
            box = d.rect;
            continue;
        }
        const float x0 = std::min(box->x, d.rect.x), y0 = std::min(box->y, d.rect.y);
        const float x1 = std::max(box->x + box->width, d.rect.x + d.rect.width);
        const float y1 = std::max(box->y + box->height, d.rect.y + d.rect.height);
        box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return box;
}

bool OnScreen(const engine::Rect& r) {
    constexpr float e = 0.5f;  // float rounding of the world-to-screen mapping
    return r.x >= -e && r.y >= -e && r.x + r.width <= engine::Canvas::kReferenceWidth + e &&
           r.y + r.height <= engine::Canvas::kReferenceHeight + e;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const auto i = engine::RenderList::Intersect(a, b);
    return i.width > 0 && i.height > 0;
}

std::string Show(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class BoardLayout : public scenetest::SceneTest {};

}  // namespace

TEST_F(BoardLayout, FullBoardsOfTheBuiltInKitchensNeitherOverlapNorLeaveTheWindow) {
    const std::pair<int, int> levels[] = {{1, 15}, {2, 30}, {3, 40}, {14, 30}};
    for (auto [chapter, level] : levels) {
        SCOPED_TRACE("restaurant " + std::to_string(chapter));
        ASSERT_TRUE(Open(chapter, level));
        Frames(2);
        auto* products = engine::FindObjectOfType<ProductFactory>();
        ASSERT_TRUE(products && !products->productTemplates.empty());
        std::vector<engine::GameObject*> boards;
        for (auto* seat : engine::FindObjectsOfType<SeatController>()) {
            auto* board = seat->orderBoard.get();
            ASSERT_TRUE(board);
            board->SetActive(true);
            if (auto* h = seat->heartIcon.get()) h->SetActive(true);
            if (auto* t = seat->tickIcon.get()) t->SetActive(true);
            // Three dishes wanted take slots 0, 2 and 4, the widest spread a board shows.
            for (size_t slot : {0u, 2u, 4u})
                engine::Instantiate(products->productTemplates[slot % products->productTemplates.size()].build,
                                    seat->productsPos.at(slot).get());
            boards.push_back(board);
        }
        ASSERT_EQ(boards.size(), 4u);
        Frames(1);

        std::vector<engine::Rect> rects;
        for (auto* b : boards) {
            auto r = Bounds(world(), b);
            ASSERT_TRUE(r) << b->parent()->name();
            EXPECT_TRUE(OnScreen(*r)) << b->parent()->name() << " " << Show(*r);
            rects.push_back(*r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << Show(rects[i]) << " and " << Show(rects[j]);
        auto* combo = engine::GameObject::FindByName("ComboBar");
        ASSERT_TRUE(combo);
        combo->SetActive(true);
        for (auto* child : combo->children()) child->SetActive(true);
        Frames(1);
        const auto comboBox = Bounds(world(), combo);
        ASSERT_TRUE(comboBox);
        for (const auto& r : rects) EXPECT_FALSE(Overlap(r, *comboBox)) << Show(r) << " and the combo bar " << Show(*comboBox);
    }
}

// The kitchen's things a player taps (stations, dispensers, holders, toppings, plates, the bin) and
// the level's own controls never lie on each other, and all lie inside the window.
TEST_F(BoardLayout, KitchenThingsAndLevelControlsNeitherOverlapNorLeaveTheWindow) {
    const std::pair<int, int> levels[] = {{1, 15}, {2, 30}};
    for (auto [chapter, level] : levels) {
        SCOPED_TRACE("restaurant " + std::to_string(chapter));
        ASSERT_TRUE(Open(chapter, level));
        Frames(2);
        std::vector<const engine::GameObject*> things;
        auto* kitchen = engine::GameObject::FindByName("Kitchen");
        ASSERT_TRUE(kitchen);
        for (auto* child : kitchen->children()) {
            const bool folder = child->name() == "Plates" || child->name() == "Holders" || child->name() == "Toppings";
            if (!folder) things.push_back(child);
            else
                for (auto* inner : child->children()) things.push_back(inner);
        }
        if (auto* controls = engine::GameObject::FindByName("LevelControls"))
            for (auto* child : controls->children()) things.push_back(child);
        std::vector<std::pair<std::string, engine::Rect>> boxes;
        for (auto* t : things) {
            if (!t->activeInHierarchy()) continue;
            auto r = Bounds(world(), t);
            if (!r) continue;
            EXPECT_TRUE(OnScreen(*r)) << t->name() << " " << Show(*r);
            boxes.emplace_back(t->name(), *r);
        }
        EXPECT_GT(boxes.size(), 8u);
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second))
                    << boxes[i].first << " " << Show(boxes[i].second) << " and " << boxes[j].first << " "
                    << Show(boxes[j].second);
    }
}

