#pragma once
// The game core's services over a fresh save with the built-in restaurants, restaurant 1 current,
// and a canvas for the hub's panels. The rewarded video is a stand-in the test drives: it keeps
// the callbacks of the last show, and Earn/Close play them.
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "hub/HubProviders.h"
#include "tests/kitchen/SceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace hubtest {

class HubPanelTest : public scenetest::SceneTest {
protected:
    HubPanelTest() {
        dc->currentChapter = 1;
        canvas = engine::GameObject::Create("CanvasCamera");
        canvas->AddComponent<engine::Canvas>();
        jambry::PopupLinks::Clear();
        jambry::HubProviders::Clear();
        jambry::PopupLinks::showVideoReward = [this](std::function<void()> earned, std::function<void()> closed,
                                                     const std::string& place, engine::GameObject*, bool) {
            videoEarned = std::move(earned);
            videoClosed = std::move(closed);
            videoPlaces.push_back(place);
        };
        jambry::HubProviders::openShopPanel = [this](int tab) { shopTabs.push_back(tab); };
    }
    ~HubPanelTest() override {
        jambry::PopupLinks::Clear();
        jambry::HubProviders::Clear();
    }
    // The video of the last show: watched to the end (earned, then closed) or closed early.
    void WatchVideo(bool earn) {
        auto earned = std::move(videoEarned);
        auto closed = std::move(videoClosed);
        if (earn && earned) earned();
        if (closed) closed();
    }

    engine::GameObject* canvas = nullptr;
    std::function<void()> videoEarned, videoClosed;
    std::vector<std::string> videoPlaces;
    std::vector<int> shopTabs;
};

}  // namespace hubtest
