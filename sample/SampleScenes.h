#pragma once
// The four demo scenes: "MainSampleScene", "SampleAdsScene", "LeaderBoardScene" and
// "TestNotification".
namespace jambry::sample {

class SampleScenes {
public:
    static void Register();
};

}  // namespace jambry::sample
