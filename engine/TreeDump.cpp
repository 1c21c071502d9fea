#include "engine/TreeDump.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

// The class name without its namespace.
std::string KindOf(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && dem ? dem.get() : raw;
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void Line(const GameObject& g, int depth, std::string& out) {
    if (!g.activeInHierarchy() || g.destroyRequested()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += g.name();
    std::string kinds;
    for (auto& c : g.components()) {
        if (c->destroyRequested()) continue;
        if (!kinds.empty()) kinds += ' ';
        kinds += KindOf(*c);
        if (auto* im = dynamic_cast<const Image*>(c.get()); im && !im->sprite.empty())
            kinds += ":\"" + im->sprite + "\"";
        if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && !sr->sprite.empty())
            kinds += ":\"" + sr->sprite + "\"";
        if (auto* tx = dynamic_cast<const Text*>(c.get())) kinds += ":\"" + tx->PlainText() + "\"";
        if (!c->enabled()) kinds += "(off)";
    }
    if (!kinds.empty()) out += " [" + kinds + "]";
    out += '\n';
    for (auto* ch : g.children()) Line(*ch, depth + 1, out);
}

}  // namespace

std::string TreeDump::Dump(const GameObject& root) {
    std::string out;
    Line(root, 0, out);
    return out;
}

std::string TreeDump::Dump(World& w) {
    std::string out;
    auto scene = [&](Scene& s) {
        out += "Scene " + s.name() + "\n";
        for (auto* r : s.GetRootGameObjects()) Line(*r, 1, out);
    };
    for (auto& s : w.scenes())
        if (s->isLoaded()) scene(*s);
    scene(*w.persistent());
    return out;
}

}  // namespace engine
