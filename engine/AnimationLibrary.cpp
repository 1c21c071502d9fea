/*
 * Turns JSON animation data into AnimationFile objects and caches them by name. Get loads the text
 * from the assets and hands it to Parse, which reads skins, animations, states and transitions in
 * that order, since states refer to animations. The helpers throw ParseError at the first bad
 * value, and Parse turns that into an empty result with a message, so a file is accepted whole or
 * not at all.
 */
#include "engine/AnimationLibrary.h"

#include "engine/Assets.h"
#include "engine/Log.h"

#include "engine/Json.h"

#include <cmath>

namespace engine {

namespace {


// Internal to parsing: Parse catches it, so callers of the library never see it.
struct ParseError {
    std::string what;
};

// A missing key gives the fallback, but a key that is present with a wrong value is an error. Zero
// is refused too, so a clip read here cannot be given a zero length.
float Seconds(const Json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0)
        throw ParseError{where + ": \"" + key + "\" must be a positive number of seconds"};
    return v.get<float>();
}

// Only true and false are accepted; 0 or 1 in the data is an error.
bool Flag(const Json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) throw ParseError{where + ": \"" + key + "\" must be true or false"};
    return j[key].get<bool>();
}

// A missing key and an empty string give the same result, so callers that need a value test for
// empty.
std::string TextField(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return "";
    if (!j[key].is_string()) throw ParseError{where + ": \"" + key + "\" must be a string"};
    return j[key].get<std::string>();
}

// Both ends are allowed: with length 1, events at 0 and 1 pass and one at 1.1 fails the file.
std::vector<AnimationEventKey> Events(const Json& j, float length, const std::string& where) {
    std::vector<AnimationEventKey> out;
    if (!j.contains("events")) return out;
    if (!j["events"].is_array()) throw ParseError{where + ": \"events\" must be a list"};
    for (const auto& e : j["events"]) {
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
            !e["name"].is_string())
            throw ParseError{where + ": each event needs a \"time\" and a \"name\""};
        const float t = e["time"].get<float>();
        // Written as a negated range so that a NaN, which fails every comparison, is refused as
        // well.
        if (!(t >= 0 && t <= length)) throw ParseError{where + ": event time outside the animation"};
        out.push_back({t, e["name"].get<std::string>()});
    }
    // Stable, so events at the same time keep their file order: a at 0.5, b at 0.2, c at 0.5
    // become b, a, c.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return out;
}

// Shared by animations and inline states, which name their length differently, hence lengthKey.
// The default is one second without looping. The duration is read before the events because it
// bounds their times.
AnimationClip Clip(const std::string& name, const Json& j, const char* lengthKey, const std::string& where) {
    if (!j.is_object()) throw ParseError{where + " must be an object"};
    AnimationClip c;
    c.name = name;
    c.duration = Seconds(j, lengthKey, 1, where);
    c.loop = Flag(j, "loop", false, where);
    c.events = Events(j, c.duration, where);
    return c;
}

// Reads one condition per transition. The keys are tried in the order trigger, bool, int, float,
// and the first one present decides the kind; later ones are ignored.
AnimatorTransition Transition(const Json& j, size_t i) {
    const std::string where = "transition " + std::to_string(i);
    if (!j.is_object()) throw ParseError{where + " must be an object"};
    AnimatorTransition t;
    t.from = TextField(j, "from", where);
    t.to = TextField(j, "to", where);
    // A transition without a source gets the name "Any".
    if (t.from.empty()) t.from = "Any";
    if (t.to.empty()) throw ParseError{where + ": \"to\" is missing"};
    if (j.contains("trigger")) {
        t.kind = AnimatorTransition::Kind::Trigger;
        t.parameter = TextField(j, "trigger", where);
    } else if (j.contains("bool")) {
        t.kind = AnimatorTransition::Kind::Bool;
        t.parameter = TextField(j, "bool", where);
        // Without "value" the transition waits for the parameter to be true.
        t.boolValue = Flag(j, "value", true, where);
    } else if (j.contains("int")) {
        t.kind = AnimatorTransition::Kind::Int;
        t.parameter = TextField(j, "int", where);
        if (!j.contains("equals") || !j["equals"].is_number_integer())
            throw ParseError{where + ": \"equals\" must be an integer"};
        t.intValue = j["equals"].get<int>();
    } else if (j.contains("float")) {
        t.parameter = TextField(j, "float", where);
        // "greater" wins when both are given. For example, "float": "speed" with "less": 0.1 gives
        // FloatLess with 0.1.
        const bool greater = j.contains("greater");
        const char* key = greater ? "greater" : "less";
        if (!j.contains(key) || !j[key].is_number()) throw ParseError{where + ": \"greater\" or \"less\" is missing"};
        t.kind = greater ? AnimatorTransition::Kind::FloatGreater : AnimatorTransition::Kind::FloatLess;
        t.floatValue = j[key].get<float>();
    } else {
        throw ParseError{where + ": needs a \"trigger\", \"bool\", \"int\" or \"float\" condition"};
    }
    if (t.parameter.empty()) throw ParseError{where + ": the parameter name is empty"};
    return t;
}

}  // namespace

// The pointer goes into the vector, so it holds only while the file exists and its list is
// unchanged.
const AnimationClip* AnimationFile::FindAnimation(const std::string& n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

// A state is known by the name in its clip, which Parse sets to the state's own key.
const AnimatorStateData* AnimationFile::FindState(const std::string& n) const {
    for (auto& s : states)
        if (s.clip.name == n) return &s;
    return nullptr;
}

// A file that lists no skins accepts every name.
bool AnimationFile::HasSkin(const std::string& n) const {
    return skins.empty() || std::find(skins.begin(), skins.end(), n) != skins.end();
}

// The error text is written only on failure, and error may be null when the caller does not need
// it.
std::optional<AnimationFile> AnimationLibrary::Parse(const std::string& name, const std::string& text,
                                                     std::string* error) {
    try {
        std::string why;
        const auto parsed = JsonParse(text, &why);
        if (!parsed) throw ParseError{why};
        const Json& j = *parsed;
        if (!j.is_object()) throw ParseError{"the file must hold an object"};
        AnimationFile f;
        f.name = name;
        if (j.contains("skins")) {
            if (!j["skins"].is_array()) throw ParseError{"\"skins\" must be a list of names"};
            for (const auto& s : j["skins"]) {
                if (!s.is_string()) throw ParseError{"\"skins\" must be a list of names"};
                f.skins.push_back(s.get<std::string>());
            }
        }
        f.defaultSkin = TextField(j, "defaultSkin", "file");
        // Falls back to the first listed skin, or to "default" when there are none.
        if (f.defaultSkin.empty()) f.defaultSkin = f.skins.empty() ? "default" : f.skins.front();
        if (j.contains("animations")) {
            if (!j["animations"].is_object()) throw ParseError{"\"animations\" must map names to animations"};
            for (const auto& [n, a] : j["animations"].items())
                f.animations.push_back(Clip(n, a, "duration", "animation \"" + n + "\""));
        }
        if (j.contains("states")) {
            if (!j["states"].is_object()) throw ParseError{"\"states\" must map names to states"};
            for (const auto& [n, s] : j["states"].items()) {
                const std::string where = "state \"" + n + "\"";
                AnimatorStateData st;
                // A state that is not an object gets an empty clip name here and so reaches Clip
                // below, which reports it.
                const std::string clip = s.is_object() ? TextField(s, "clip", where) : "";
                if (!clip.empty()) {
                    const AnimationClip* c = f.FindAnimation(clip);
                    if (!c) throw ParseError{where + ": unknown clip \"" + clip + "\""};
                    // Copied, so the new name and loop setting affect this state and not the
                    // animation or other states that use it. Duration and events come from the
                    // animation; a "length" beside "clip" is not read.
                    st.clip = *c;
                    st.clip.name = n;
                    if (s.contains("loop")) st.clip.loop = Flag(s, "loop", false, where);
                } else {
                    st.clip = Clip(n, s, "length", where);
                }
                st.next = TextField(s, "next", where);
                if (s.contains("speed")) {
                    // Zero is allowed, unlike for durations.
                    if (!s["speed"].is_number() || s["speed"].get<float>() < 0)
                        throw ParseError{where + ": \"speed\" must be a number of at least 0"};
                    st.speed = s["speed"].get<float>();
                }
                f.states.push_back(std::move(st));
            }
            // Checked only after all states are read, so a state may name one that comes later in
            // the file.
            for (auto& st : f.states)
                if (!st.next.empty() && !f.FindState(st.next))
                    throw ParseError{"state \"" + st.clip.name + "\": unknown next state \"" + st.next + "\""};
        }
        f.defaultState = TextField(j, "defaultState", "file");
        // The first state in the parser's order is taken. With no states and no name given it
        // stays empty, which is valid; a given name must exist.
        if (f.defaultState.empty() && !f.states.empty()) f.defaultState = f.states.front().clip.name;
        if (!f.defaultState.empty() && !f.FindState(f.defaultState))
            throw ParseError{"unknown default state \"" + f.defaultState + "\""};
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) throw ParseError{"\"transitions\" must be a list"};
            for (size_t i = 0; i < j["transitions"].size(); ++i) f.transitions.push_back(Transition(j["transitions"][i], i));
        }
        return f;
    } catch (const ParseError& e) {
        if (error) *error = e.what;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

// Returns null when the data is missing or unreadable. That result is cached as well, so a bad
// file is read and warned about once, not on every request; a missing asset gives no warning here.
const AnimationFile* AnimationLibrary::Get(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second.get();
    std::unique_ptr<AnimationFile> made;
    if (auto text = Assets::Text("Animations/" + name)) {
        std::string error;
        if (auto f = Parse(name, *text, &error))
            made = std::make_unique<AnimationFile>(std::move(*f));
        else
            Log::Warning("Animation data \"Animations/{}\" is unreadable: {}", name, error);
    }
    // The map owns each file through a unique_ptr, so pointers handed out earlier stay valid when
    // more entries are added.
    return files_.emplace(name, std::move(made)).first->second.get();
}

}  // namespace engine
