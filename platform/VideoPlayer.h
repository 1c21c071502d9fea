#pragma once
// A video player that shows a placeholder instead of decoded frames: a "VideoPlaceholder" picture
// under its object with a countdown text ("Video 0:12"), running for `length` seconds of real
// time (time scale 0 does not hold it), with the callbacks a real player raises.
//
// Play() checks the address and prepares; the next frame calls prepareCompleted, then started.
// After `length` seconds loopPointReached is called and playing stops (no looping). An empty
// address, or one that is neither http(s) nor an existing local file, calls errorReceived the next
// frame instead. Stop() halts at once without callbacks and rewinds. Every callback may destroy
// the player or call Play/Stop.
#include "engine/Component.h"

#include <functional>
#include <string>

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

    // The placeholder's object (nullptr before the first start).
    engine::GameObject* placeholder() const;
    // "Video m:ss" for the whole seconds left, rounded up.
    static std::string CountdownText(double secondsLeft);

    void Update() override;

private:
    enum class State { Idle, Preparing, Failing, Playing };
    void ShowPlaceholder();
    void ShowCountdown();

    State state_ = State::Idle;
    long long requestFrame_ = 0;  // the frame Play() was called in
    double time_ = 0;
    std::string error_;
    engine::Ref<engine::GameObject> view_;
    engine::Ref<engine::Text> countdown_;
};

}  // namespace platform
