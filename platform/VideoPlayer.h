#pragma once
// A video player for the house ads: a local file in the clip format of VideoClip.h plays its
// frames in turn ("VideoFrame" under the player's object, the clip repeating until `length` is
// over); anything else (a web address, a file it cannot decode) shows a "VideoPlaceholder" picture.
// Both carry a countdown text ("Video 0:12") and run for `length` seconds of real time (time scale 0
// does not hold them), with the callbacks a real player raises.
//
// Play() checks the address and prepares; the next frame calls prepareCompleted, then started.
// After `length` seconds loopPointReached is called and playing stops (no looping). An empty
// address, or one that is neither http(s) nor an existing local file, calls errorReceived the next
// frame instead. Stop() halts at once without callbacks and rewinds. Every callback may destroy
// the player or call Play/Stop.
#include "engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace platform {

class VideoPlayer : public engine::Component {
public:
    std::string url;
    float length = 15;  // seconds the clip runs

    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&)> started;
    std::function<void(VideoPlayer&)> loopPointReached;
    std::function<void(VideoPlayer&, const std::string&)> errorReceived;

    void Play();
    void Stop();
    bool isPlaying() const { return state_ == State::Playing; }
    double time() const { return time_; }  // seconds played (real time)

    // The picture's object, "VideoFrame" or "VideoPlaceholder" (nullptr before the first start).
    engine::GameObject* placeholder() const;
    // Whether a decoded clip plays, and the index of the frame shown (0 without one).
    bool playsClip() const { return !frameNames_.empty(); }
    int frame() const { return frame_; }
    // "Video m:ss" for the whole seconds left, rounded up.
    static std::string CountdownText(double secondsLeft);

    void Update() override;
    void OnDestroy() override;

private:
    // Decodes a local clip file into the texture registry; false (placeholder) when it is none.
    bool LoadClip();
    void DropClip();
    void ShowFrame();
    enum class State { Idle, Preparing, Failing, Playing };
    void ShowPlaceholder();
    void ShowCountdown();

    State state_ = State::Idle;
    long long requestFrame_ = 0;  // the frame Play() was called in
    double time_ = 0;
    std::string error_;
    engine::Ref<engine::GameObject> view_;
    engine::Ref<engine::Text> countdown_;
    std::vector<std::string> frameNames_;
    int frameMs_ = 0;
    int frame_ = 0;
    std::string loadedUrl_;
};

}  // namespace platform
