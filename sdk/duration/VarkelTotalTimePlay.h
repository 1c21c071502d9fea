#pragma once
// Total play time across launches, ad time included (key "time_play_no_pause").
#include "sdk/duration/VarkelAdPauseDuration.h"

namespace jambry {

class VarkelTotalTimePlay : public VarkelAdPauseDuration, public DurationSingleton<VarkelTotalTimePlay> {
public:
    VarkelTotalTimePlay() : VarkelAdPauseDuration("VarkelTotalTimePlay", VarkelDurationMode::SingleKey, true) {}

    void OnLoadGame() override;
    // For the total-play key every read folds the elapsed time and the ad seconds into the stored
    // value and begins a new run.
    int GetDuration(const std::string& key) override;
    int GetCurrentTotalTimePlay() { return GetDuration(key); }
    void EndAdPause();
    static int GetTotalTimePlay() { return GetInstance().GetCurrentTotalTimePlay(); }

    std::string key = "time_play_no_pause";
};

}  // namespace jambry
