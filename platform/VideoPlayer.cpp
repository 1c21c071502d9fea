/*
 * Runs a video as a state machine stepped by Update. Play only checks the address and picks
 * Preparing or Failing; Update in a later frame raises the callbacks, loads the clip and builds
 * the view, and from then on unscaled time picks the frame and the countdown until length is
 * reached. Decoded frames live in the world's TextureRegistry under the names in frameNames_, so
 * that list decides both what is shown and what must be removed.
 */
#include "platform/VideoPlayer.h"

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Http.h"
#include "platform/TextureRegistry.h"
#include "platform/VideoClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Empty when the address can be played, else why not.
std::string CheckAddress(const std::string& url) {
    if (url.empty()) return "the video has no address";
    if (IsWebAddress(url)) return {};
    std::error_code ec;
    // The error_code form turns a file system error into "no such file" instead of an exception.
    if (url.find("://") == std::string::npos && std::filesystem::is_regular_file(url, ec)) return {};
    return "the video address is neither http(s) nor an existing file";
}

}  // namespace

engine::GameObject* VideoPlayer::placeholder() const { return view_.get(); }

std::string VideoPlayer::CountdownText(double secondsLeft) {
    // Subtracting 1e-6 keeps rounding noise from adding a second: 12.0000001 gives 0:12, while
    // 12.3 gives 0:13. Negative and non-finite values count as 0.
    long long s = secondsLeft > 0 && std::isfinite(secondsLeft) ? static_cast<long long>(std::ceil(secondsLeft - 1e-6)) : 0;
    return fmt::format("Video {}:{:02}", s / 60, s % 60);
}

void VideoPlayer::Play() {
    if (state_ == State::Playing || state_ == State::Preparing) return;
    requestFrame_ = engine::Time::frameCount();
    time_ = 0;
    error_ = CheckAddress(url);
    state_ = error_.empty() ? State::Preparing : State::Failing;
}

// The decoded frames stay registered, so playing the same url again needs no second decode.
void VideoPlayer::Stop() {
    state_ = State::Idle;
    time_ = 0;
    if (view_) view_->SetActive(false);
}

void VideoPlayer::Update() {
    if (state_ == State::Idle) return;
    if (state_ != State::Playing && engine::Time::frameCount() <= requestFrame_) return;  // the next frame
    engine::Ref<VideoPlayer> self(this);
    const long long request = requestFrame_;
    // Whether this player is still in the same play request after a callback ran.
    auto same = [&](State s) { return self && state_ == s && requestFrame_ == request; };

    if (state_ == State::Failing) {
        // The state is reset and the reason copied before the callback, which may call Play and
        // overwrite error_, or destroy the player. No member is touched after it.
        state_ = State::Idle;
        std::string why = error_;
        engine::Log::Warning("Video {} not played: {}", LoggableUrl(url), why);
        if (errorReceived) errorReceived(*this, why);
        return;
    }
    if (state_ == State::Preparing) {
        if (prepareCompleted) prepareCompleted(*this);
        // If prepareCompleted called Stop and then Play, the state is Preparing again, but
        // requestFrame_ has moved to the current frame; this pass then ends and the new request
        // waits its turn.
        if (!same(State::Preparing)) return;
        state_ = State::Playing;
        // Must come before ShowPlaceholder, which chooses the kind of view by whether frames were
        // loaded.
        LoadClip();
        ShowPlaceholder();
        if (started) started(*this);
        return;
    }
    time_ += engine::Time::unscaledDeltaTime();
    // An infinite or NaN length ends at the first playing update with the time at 0. Otherwise
    // time_ is cut back to length, so the countdown closes on 0:00. The view stays visible, unlike
    // after Stop.
    if (time_ >= length || !std::isfinite(length)) {
        time_ = std::isfinite(length) ? std::max(0.0, static_cast<double>(length)) : 0.0;
        state_ = State::Idle;
        ShowCountdown();
        if (loopPointReached) loopPointReached(*this);
        return;
    }
    ShowFrame();
    ShowCountdown();
}

void VideoPlayer::OnDestroy() { DropClip(); }

bool VideoPlayer::LoadClip() {
    if (url == loadedUrl_ && !frameNames_.empty()) return true;
    // Dropped before the checks, so a failed load leaves no frames of the previous url and
    // playsClip() turns false.
    DropClip();
    std::error_code ec;
    if (IsWebAddress(url) || !std::filesystem::is_regular_file(url, ec)) return false;
    auto bytes = engine::Files::ReadAll(url, kMaxClipBytes);
    if (!bytes || !IsVideoClip(*bytes)) return false;
    std::string why;
    // The player's own address in the name keeps two players of one url apart; with shared names,
    // one dropping its clip would remove the other's frames.
    auto clip = DecodeVideoClip(*bytes, fmt::format("video:{}:{}", static_cast<const void*>(this), url), &why);
    if (!clip) {
        engine::Log::Warning("Video {} shows a placeholder: {}", LoggableUrl(url), why);
        return false;
    }
    auto& registry = TextureRegistry::Current();
    for (auto& f : clip->frames) {
        frameNames_.push_back(f.name);
        registry.Add(std::move(f));
    }
    frameMs_ = clip->frameMs;
    loadedUrl_ = url;
    return true;
}

void VideoPlayer::DropClip() {
    // The registry belongs to the current world, so it is asked for only while there is one; the
    // player's own list is cleared either way.
    if (!frameNames_.empty() && engine::World::HasCurrent()) {
        auto& registry = TextureRegistry::Current();
        for (const auto& name : frameNames_) registry.Remove(name);
    }
    frameNames_.clear();
    loadedUrl_.clear();
    frame_ = 0;
}

void VideoPlayer::ShowFrame() {
    if (frameNames_.empty() || !view_) return;
    const auto count = static_cast<long long>(frameNames_.size());
    // With 10 frames of 100 ms, 2.35 s gives 23 and then frame 3. The decoder's lower bound on the
    // frame time keeps frameMs_ above zero whenever there are frames.
    frame_ = static_cast<int>(static_cast<long long>(time_ * 1000.0 / frameMs_) % count);
    if (auto* image = view_->GetComponent<engine::Image>()) image->sprite = frameNames_[static_cast<std::size_t>(frame_)];
}

void VideoPlayer::ShowPlaceholder() {
    const char* name = playsClip() ? "VideoFrame" : "VideoPlaceholder";
    // The view is reused between plays unless its kind changes. The countdown is a child of the
    // old view, so both references are cleared and the block below builds a new pair.
    if (view_ && view_->name() != name) {
        engine::Destroy(view_.get());
        view_ = nullptr;
        countdown_ = nullptr;
    }
    if (!view_) {
        engine::GameObject* view = engine::GameObject::Create(name, gameObject());
        engine::RectTransform::Stretch(view);
        auto* image = view->AddComponent<engine::Image>();
        image->sprite = "VideoPlaceholder";
        image->color = playsClip() ? engine::Color::White() : engine::Color{0.1f, 0.1f, 0.1f, 1};
        engine::GameObject* label = engine::GameObject::Create("Countdown", view);
        engine::RectTransform::Stretch(label);
        auto* text = label->AddComponent<engine::Text>();
        text->color = engine::Color::White();
        view_ = view;
        countdown_ = text;
    }
    // Needed for a reused view, which Stop may have hidden.
    view_->SetActive(true);
    ShowFrame();
    ShowCountdown();
}

void VideoPlayer::ShowCountdown() {
    if (countdown_) countdown_->text = CountdownText(static_cast<double>(length) - time_);
}

}  // namespace platform
