#pragma once
// A call from one layer into a service that a layer above or beside it provides, set when the game
// is wired together. A link is a std::function that, at static initialisation, enters itself in
// the link registry under its name and the layer that declares it; the assembled game asks the
// registry for the links nothing set. An unset link is empty, and what that means is its caller's
// choice, so a layer runs in its own tests with its links unset.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkRegistry {
public:
    struct Entry {
        const char* name;   // "ServiceLinks::funnelLog"
        const char* owner;  // the layer that declares it: "core", "kitchen", ...
        const char* scene;  // set when this scene is built (null: when the game is wired)
        bool (*isSet)(const void* link);
        const void* link;
    };
    static void Add(const Entry& entry);
    static const std::vector<Entry>& All();
    // "owner: name" of every link that is not set, in the order they registered: of the links the
    // wiring sets (scene empty), or of those the building of this scene sets.
    static std::vector<std::string> Unset(std::string_view scene = {});
};

template <class Signature>
class Link;

template <class R, class... A>
class Link<R(A...)> : public std::function<R(A...)> {
    using Function = std::function<R(A...)>;

public:
    Link(const char* name, const char* owner, const char* scene = nullptr) {
        LinkRegistry::Add({name, owner, scene, &IsSet, this});
    }
    Link(const Link&) = delete;
    Link& operator=(const Link& other) {
        Function::operator=(static_cast<const Function&>(other));
        return *this;
    }
    using Function::operator=;
    // The function it holds, to copy or move out (a link itself is never copied).
    const Function& function() const { return *this; }
    Function& function() { return *this; }

private:
    static bool IsSet(const void* link) { return static_cast<bool>(*static_cast<const Link*>(link)); }
};

}  // namespace engine
