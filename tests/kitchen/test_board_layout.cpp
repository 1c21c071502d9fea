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
    const std::pair<int, int> levels[] = {{1, 15}, {2, 30}};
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

        const engine::Rect screen{0, 0, engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
        std::vector<engine::Rect> rects;
        for (auto* b : boards) {
            auto r = Bounds(world(), b);
            ASSERT_TRUE(r) << b->parent()->name();
            EXPECT_EQ(engine::RenderList::Intersect(*r, screen).width, r->width) << b->parent()->name() << " " << Show(*r);
            EXPECT_EQ(engine::RenderList::Intersect(*r, screen).height, r->height) << b->parent()->name() << " " << Show(*r);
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
