#pragma once
// Animation data read from "Animations/<name>.json" (format: assets/Animations/README.md), parsed
// once per world and shared by every Animator and SkeletonAnimation that names it.
#include "engine/World.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnimationEventKey {
    float time = 0;  // seconds into the clip (or state)
    std::string name;
};

// A named animation of a skeleton, or a state's clip: its length, loop flag and timed events.
struct AnimationClip {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimationEventKey> events;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    enum class Kind { Trigger, Bool, Int, FloatGreater, FloatLess } kind = Kind::Trigger;
    std::string parameter;
    bool boolValue = true;
    int intValue = 0;
    float floatValue = 0;
};

struct AnimatorStateData {
    AnimationClip clip;   // name, length, loop, events
    std::string next;     // entered when a pass of the state ends ("" none)
    float speed = 1;
};

struct AnimationFile {
    std::string name;
    std::vector<AnimationClip> animations;  // skeleton animations
    std::vector<std::string> skins;
    std::string defaultSkin = "default";
    std::vector<AnimatorStateData> states;  // animator states
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    const AnimationClip* FindAnimation(const std::string& n) const;
    const AnimatorStateData* FindState(const std::string& n) const;
    bool HasSkin(const std::string& n) const;
};

class AnimationLibrary : public WorldExtension {
public:
    explicit AnimationLibrary(World&) {}
    static AnimationLibrary& Current() { return World::Current().Extension<AnimationLibrary>(); }

    // The parsed file, or nullptr (one warning per missing or unreadable name).
    const AnimationFile* Get(const std::string& name);
    // Parses the text of a file (also for tests); a clear error message on bad input.
    static std::optional<AnimationFile> Parse(const std::string& name, const std::string& json, std::string* error);

private:
    std::map<std::string, std::unique_ptr<AnimationFile>> files_;  // null: missing or unreadable
};

}  // namespace engine
