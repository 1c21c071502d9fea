#include "kitchen/scene/RestaurantLayout.h"

#include "engine/Assets.h"
#include "kitchen/scene/StationKinds.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace jambry {
namespace {

bool IsPosition(const std::vector<float>& p) {
    if (p.size() != 2 && p.size() != 3) return false;
    for (float v : p)
        if (!std::isfinite(v) || std::fabs(v) > 1000) return false;
    return true;
}

bool IsSize(const std::vector<float>& s) {
    return s.size() == 2 && std::isfinite(s[0]) && std::isfinite(s[1]) && s[0] > 0 && s[1] > 0 && s[0] < 100 &&
           s[1] < 100;
}

enum class What { Seat, Door, Station, Group, Plate, Holder, Topping, TrashBin, Anchor };

class Checker {
public:
    std::string error;

    void Object(const std::string& name, const std::vector<float>& position, What what) {
        if (!error.empty()) return;
        if (name.empty()) {
            Fail("an object without a name");
            return;
        }
        if (!IsPosition(position)) {
            Fail(fmt::format("'{}': position must be [x, y] or [x, y, z] within 1000 units", name));
            return;
        }
        if (!names_.emplace(name, what).second) Fail(fmt::format("'{}' is named twice", name));
    }
    void Size(const std::string& name, const std::vector<float>& size) {
        if (error.empty() && !IsSize(size)) Fail(fmt::format("'{}': size must be [width, height], both positive", name));
    }
    void Refers(const std::string& from, const std::string& to, What what, const char* kind) {
        if (!error.empty()) return;
        auto it = names_.find(to);
        if (it == names_.end() || it->second != what)
            Fail(fmt::format("'{}' names '{}', which is not a {} of the layout", from, to, kind));
    }
    void Fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }

private:
    std::map<std::string, What> names_;
};

}  // namespace

std::optional<RestaurantLayout> RestaurantLayout::Parse(const std::string& text, std::string* error) {
    auto set = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto json = engine::JsonParse(text);
    if (!json || !json->is_object()) return set("not a JSON object");
    RestaurantLayout layout;
    engine::FromJson(*json, layout);
    if (auto why = layout.Check(); !why.empty()) return set(why);
    return layout;
}

std::optional<RestaurantLayout> RestaurantLayout::Load(const std::string& sceneName, std::string* error) {
    auto text = engine::Assets::Text("Scenes/" + sceneName);
    if (!text) {
        if (error) *error = "no layout file Scenes/" + sceneName;
        return std::nullopt;
    }
    return Parse(*text, error);
}

std::string RestaurantLayout::Check() const {
    Checker c;
    if (doors.size() != 2) c.Fail(fmt::format("a restaurant has two doors, this layout {}", doors.size()));
    if (seats.empty()) c.Fail("a restaurant needs at least one seat");
    for (const auto& d : doors) c.Object(d.name, d.position, What::Door);
    for (const auto& s : seats) c.Object(s.name, s.position, What::Seat);
    for (const auto& s : stations) {
        c.Object(s.name, s.position, What::Station);
        c.Size(s.name, s.size);
        if (c.error.empty() && !StationKinds::IsKnown(s.kind))
            c.Fail(fmt::format("'{}': unknown station kind '{}'", s.name, s.kind));
        if (s.unit < 0 || s.unit > 8) c.Fail(fmt::format("'{}': unit {} out of range", s.name, s.unit));
    }
    for (const auto& g : groups) {
        c.Object(g.name, g.position, What::Group);
        c.Size(g.name, g.size);
        if (g.units.empty()) c.Fail(fmt::format("group '{}' has no units", g.name));
    }
    for (const auto& p : plates) c.Object(p.name, p.position, What::Plate);
    for (const auto& h : holders) {
        c.Object(h.name, h.position, What::Holder);
        c.Size(h.name, h.size);
    }
    for (const auto& t : toppings) {
        c.Object(t.name, t.position, What::Topping);
        c.Size(t.name, t.size);
    }
    c.Object(trashBin.name.empty() ? "TrashBin" : trashBin.name, trashBin.position, What::TrashBin);
    for (const auto& a : anchors) c.Object(a.name, a.position, What::Anchor);

    for (const auto& s : stations)
        for (const auto& p : s.plates) c.Refers(s.name, p, What::Plate, "plate");
    std::set<std::string> grouped;
    for (const auto& g : groups)
        for (const auto& u : g.units) {
            c.Refers(g.name, u, What::Station, "station");
            grouped.insert(u);
        }
    // A water dispenser has no tap area of its own: taps reach it through its group.
    for (const auto& s : stations)
        if (s.kind == "WaterMachine" && !grouped.count(s.name))
            c.Fail(fmt::format("'{}': a WaterMachine must be a unit of a group", s.name));
    for (const auto& h : holders)
        for (const auto& m : h.machines) c.Refers(h.name, m, What::Station, "station");
    for (const auto& t : toppings) {
        for (const auto& p : t.plates) c.Refers(t.name, p, What::Plate, "plate");
        for (const auto& p : t.priority) c.Refers(t.name, p, What::Topping, "topping");
        if (!t.holder.empty()) c.Refers(t.name, t.holder, What::Holder, "holder");
    }

    std::set<int> ids;
    for (const auto& d : dishes) {
        if (d.ingredientIds.empty()) c.Fail(fmt::format("dish {} has no ingredients", d.foodId));
        long long sum = std::accumulate(d.ingredientIds.begin(), d.ingredientIds.end(), 0LL);
        if (sum != d.foodId) c.Fail(fmt::format("dish {} is not the sum of its ingredients ({})", d.foodId, sum));
        if (d.kind != "ComonFood" && d.kind != "Coffee")
            c.Fail(fmt::format("dish {}: kind must be ComonFood or Coffee", d.foodId));
        if (!ids.insert(d.foodId).second) c.Fail(fmt::format("dish {} is listed twice", d.foodId));
    }
    if (dishes.empty()) c.Fail("a restaurant needs at least one dish");
    return c.error;
}

const LayoutPoint* RestaurantLayout::Anchor(const std::string& name) const {
    for (const auto& a : anchors)
        if (a.name == name) return &a;
    return nullptr;
}

const LayoutDish* RestaurantLayout::Dish(int foodId) const {
    for (const auto& d : dishes)
        if (d.foodId == foodId) return &d;
    return nullptr;
}

}  // namespace jambry
