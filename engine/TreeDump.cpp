/*
 * Writes the live object tree as indented text. Each dump first maps objects to the rectangles
 * they are drawn in, then walks the tree depth first, adding one line per object to a shared
 * string. The position on a line comes from that map, else from the UI layout, else from the
 * camera's projection of the object's position.
 */
#include "engine/TreeDump.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderList.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

// The class name without its namespace.
std::string KindOf(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && dem ? dem.get() : raw;
    // Cuts after the last "::", so engine::Image becomes Image.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

using Placed = std::unordered_map<const GameObject*, Rect>;

// Where each drawn object lands on the screen: its first drawable's rectangle.
Placed PlacedObjects(World& w) {
    Placed placed;
    // emplace keeps the entry already there, so the first drawable wins when an object has
    // several. Labels are left out, so an object drawn only as a label is placed by the steps in
    // Where.
    for (const auto& d : RenderList::Current(w))
        if (d.object && d.kind != Drawable::Kind::Label) placed.emplace(d.object, d.rect);
    return placed;
}

// " @ x,y WxH": the lower-left corner and size on the reference screen (y up), rounded; an object
// with no rectangle of its own shows where its position lands.
std::string Where(const GameObject& g, const Placed& placed) {
    Rect r;
    if (auto it = placed.find(&g); it != placed.end()) {
        r = it->second;
    } else {
        ScreenPlacement pl;
        if (UiGeometry::Place(&g, pl)) {
            r = pl.rect;
        } else {
            const Vec2 p = Camera::WorldToScreen(g.transform().position());
            return fmt::format(" @ {:.0f},{:.0f}", p.x, p.y);
        }
    }
    return fmt::format(" @ {:.0f},{:.0f} {:.0f}x{:.0f}", r.x, r.y, r.width, r.height);
}

void Line(const GameObject& g, int depth, const Placed& placed, std::string& out) {
    // Returning here drops the children too, so a hidden object hides its whole subtree.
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
        // Comes after any sprite or text, as in SpriteRenderer:"star"(off).
        if (!c->enabled()) kinds += "(off)";
    }
    if (!kinds.empty()) out += " [" + kinds + "]";
    out += Where(g, placed);
    out += '\n';
    for (auto* ch : g.children()) Line(*ch, depth + 1, placed, out);
}

}  // namespace

std::string TreeDump::Dump(const GameObject& root) {
    std::string out;
    // No scene heading here: the root starts at depth 0, and an inactive root gives an empty
    // string.
    Line(root, 0, PlacedObjects(World::Current()), out);
    return out;
}

std::string TreeDump::Dump(World& w) {
    std::string out;
    // Built once and shared by all scenes of this dump.
    const Placed placed = PlacedObjects(w);
    auto scene = [&](Scene& s) {
        out += "Scene " + s.name() + "\n";
        for (auto* r : s.GetRootGameObjects()) Line(*r, 1, placed, out);
    };
    for (auto& s : w.scenes())
        if (s->isLoaded()) scene(*s);
    // The persistent scene is written last, without the isLoaded check.
    scene(*w.persistent());
    return out;
}

}  // namespace engine
