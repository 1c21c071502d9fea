/*
 * Connects an AnimationState to its object: the component loads the named data into the state,
 * advances it in Update and passes its events to the object's listeners. The state lives as long
 * as the component, while its data can be swapped.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/AnimationEventListener.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::string skeletonDataAsset) : state_(std::make_unique<AnimationState>()) {
    // The sink holds this, so the state must not outlive the component. Listeners are looked up at
    // each event, so ones added later hear it too.
    state_->eventSink = [this](const std::string& name) {
        if (GameObject* go = gameObject())
            for (auto* l : go->GetComponents<AnimationEventListener>()) l->OnAnimationEvent(name);
    };
    SetSkeletonDataAsset(skeletonDataAsset);
}

void SkeletonAnimation::SetSkeletonDataAsset(const std::string& name) {
    dataName_ = name;
    const AnimationFile* data = name.empty() ? nullptr : AnimationLibrary::Current().Get(name);
    state_->SetData(data, name);  // the same state object: holders of state() keep it
    skin_ = data ? data->defaultSkin : "default";
}

void SkeletonAnimation::SetSkin(const std::string& name) {
    const AnimationFile* data = state_->data();
    // Without data any name is taken, but the next SetSkeletonDataAsset overwrites it.
    if (data && !data->HasSkin(name)) {
        Log::Warning("Skeleton \"{}\": no skin \"{}\"; the skin stays \"{}\"", dataName_, name, skin_);
        return;
    }
    skin_ = name;
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    const TrackEntry* e = state_->GetCurrent(track);
    return e ? e->animationName : std::string();
}

void SkeletonAnimation::Update() {
    state_->Update((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
}

}  // namespace engine
