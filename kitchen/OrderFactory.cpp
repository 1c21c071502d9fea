/*
 * Turns a wave string into the customers' orders, each a list of dish ids. Build first reads the
 * dish sizes of every order and counts them, then fills a pool with concrete dishes in the wanted
 * percentages, and last draws from that pool for each customer in turn. The pool and its used
 * flags are parallel lists, and an index of free positions by dish id, built when first needed,
 * spares a scan for each draw. Counting must come before filling, and filling before drawing.
 */
#include "kitchen/OrderFactory.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/ProductFactory.h"

#include <array>
#include <charconv>
#include <map>
#include <string_view>

namespace jambry {

namespace {

// Keeps empty pieces: "12__3" gives "12", "" and "3", and an empty input gives one empty piece.
// The pieces are views into the input, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// The whole text must be a number that fits an int: "12" parses, while "12x", " 12" and "" give
// nothing.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Warnings about a wave quote short excerpts, and only the first few are written.
struct WaveWarnings {
    std::string_view wave;
    int left = OrderFactory::kMaxOrderWarnings;
    int skipped = 0;

    template <class... A>
    void Warn(fmt::format_string<A...> f, A&&... a) {
        if (left <= 0) {
            ++skipped;
            return;
        }
        --left;
        engine::Log::Warning("Wave \"{}\": {}", engine::Log::Excerpt(wave), fmt::format(f, std::forward<A>(a)...));
    }
    // Reports the suppressed warnings as one count when the object goes out of scope at the end of
    // Build.
    ~WaveWarnings() {
        if (skipped > 0) engine::Log::Warning("Wave \"{}\": {} more warnings", engine::Log::Excerpt(wave), skipped);
    }
};

// The dish sizes of one order, checked.
std::vector<int> CheckOrder(std::string_view part, WaveWarnings& warn) {
    std::vector<int> digits;
    bool dropped = false;
    for (char c : part) {
        if (c >= '1' && c <= '4')
            digits.push_back(c - '0');
        else
            dropped = true;
    }
    if (dropped)
        warn.Warn("order \"{}\" holds characters other than the dish sizes 1 to 4; they are dropped",
                  engine::Log::Excerpt(part, 40));
    if (digits.size() > OrderFactory::MaxDishesPerOrder) {
        warn.Warn("order \"{}\" has more than {} dishes; it is cut to {}", engine::Log::Excerpt(part, 40),
                  OrderFactory::MaxDishesPerOrder, OrderFactory::MaxDishesPerOrder);
        digits.resize(OrderFactory::MaxDishesPerOrder);
    }
    if (digits.empty()) warn.Warn("order \"{}\" orders nothing; skipped", engine::Log::Excerpt(part, 40));
    return digits;
}

// dish id -> percentage, first entry of an id wins.
std::map<int, int> PercentTable(std::string_view spawnPercent) {
    std::map<int, int> table;
    if (spawnPercent.empty()) return table;
    for (auto entry : Split(spawnPercent, '-')) {
        if (entry.find('_') == std::string_view::npos) continue;
        auto fields = Split(entry, '_');
        auto id = ParseInt(fields[0]);
        auto pct = fields.size() > 1 ? ParseInt(fields[1]) : std::nullopt;
        if (!id || !pct) {
            engine::Log::Warning("Spawn percentages \"{}\": entry \"{}\" does not parse; ignored",
                                 engine::Log::Excerpt(spawnPercent), engine::Log::Excerpt(entry, 40));
            continue;
        }
        int p = *pct;
        if (p < 0 || p > 100) {
            engine::Log::Warning("Spawn percentages \"{}\": {} % for dish {} is outside 0..100; bounded",
                                 engine::Log::Excerpt(spawnPercent), p, *id);
            p = p < 0 ? 0 : 100;
        }
        // emplace leaves an existing entry untouched and reports false, which is how a repeated
        // dish is noticed.
        if (!table.emplace(*id, p).second)
            engine::Log::Warning("Spawn percentages \"{}\": dish {} is named twice; the first entry counts",
                                 engine::Log::Excerpt(spawnPercent), *id);
    }
    return table;
}

}  // namespace

// The product source looks up the factory at each call and gives an empty list when there is none,
// so orders can be built without one but come out empty.
OrderFactory::OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut)
    : products_([](int type) {
          auto* factory = ProductFactory::Instance();
          return factory ? factory->GetProductByType(type) : std::vector<int>{};
      }) {
    const LevelData& level = CurrentLevel::Get();
    Build(wave, spawnPercent, isTut, level.chapter == 1 && level.id == 13);
}

OrderFactory::OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut,
                           ProductsByType products, bool firstTutorialLevel)
    : products_(std::move(products)) {
    Build(wave, spawnPercent, isTut, firstTutorialLevel);
}

void OrderFactory::Build(const std::string& wave, const std::string& spawnPercent, bool isTut,
                         bool firstTutorialLevel) {
    auto parts = Split(wave, '_');
    int count = static_cast<int>(parts.size());
    // In a tutorial the last part of the wave, or the last two on the first tutorial level, is not
    // read as an order: "1_2_3_4" then gives three or two customers. A wave with too few parts
    // gives none.
    if (isTut) count -= firstTutorialLevel ? 2 : 1;
    if (count < 0) count = 0;

    WaveWarnings warn{wave};
    std::vector<std::vector<int>> sizes;
    std::array<int, 5> typeCount{};
    for (int i = 0; i < count; ++i) {
        auto digits = CheckOrder(parts[static_cast<size_t>(i)], warn);
        if (digits.empty()) continue;
        for (int d : digits) ++typeCount[static_cast<size_t>(d)];
        sizes.push_back(std::move(digits));
    }

    const auto table = PercentTable(spawnPercent);
    // The orderable dishes of each size, asked once for the whole wave (nothing unlocks meanwhile).
    std::array<std::vector<int>, 5> bySize;
    for (int t = 1; t <= 4; ++t) {
        // Size t needs as many dishes as the checked orders contain, so dropped characters and cut
        // dishes are not counted.
        const int need = typeCount[static_cast<size_t>(t)];
        auto& ids = bySize[static_cast<size_t>(t)];
        if (products_) ids = products_(t);
        if (ids.empty()) {
            if (need > 0)
                warn.Warn("{} dishes of size {} but no dish of that size can be ordered", need, t);
            continue;
        }
        // -1 marks a dish without a percentage of its own; such dishes share equally what the
        // table leaves of 100.
        std::vector<float> shares(ids.size(), -1.0f);
        int sumTable = 0, open = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            auto it = table.find(ids[i]);
            if (it != table.end()) {
                shares[i] = static_cast<float>(it->second) / 100.0f;
                sumTable += it->second;
            } else {
                ++open;
            }
        }
        if (open > 0) {
            // With three dishes of which only the first is listed, at 50 %, each of the others
            // gets (100 - 50) / 200 = 0.25.
            float openShare = static_cast<float>(100 - sumTable) / static_cast<float>(open * 100);
            for (auto& s : shares)
                if (s < 0) s = openShare;
        }
        int s = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            // Shares are rounded down and the last dish takes the rest, whatever its own
            // percentage. For 10 dishes at 0.5, 0.25 and 0.25 that makes 5, 2 and 3. If the
            // earlier dishes already reach the need, the rest is below 1 and the last gets none.
            int number = (i + 1 == ids.size()) ? need - s : static_cast<int>(shares[i] * static_cast<float>(need));
            if (number < 1) continue;
            dishs.insert(dishs.end(), static_cast<size_t>(number), ids[i]);
            s += number;
        }
    }
    dishsState.assign(dishs.size(), false);

    for (const auto& order : sizes) {
        std::vector<int> dishes;
        for (int d : order) {
            // A size without orderable dishes yields nothing, and the order goes on with its other
            // dishes.
            if (auto id = Draw(d, bySize[static_cast<size_t>(d)])) dishes.push_back(*id);
        }
        if (dishes.empty()) {
            warn.Warn("a customer's order has no orderable dish; the customer is skipped");
            continue;
        }
        orders.push_back(std::move(dishes));
    }
}

// Maps each dish id to its unused positions in the pool. It is rebuilt only when the pool's length
// has changed; a change that keeps the length is not noticed.
void OrderFactory::Index() const {
    if (indexed_ && indexedSize_ == dishs.size()) return;
    free_.clear();
    // Running from the back puts the lowest position at the end of each list, where Draw can take
    // it cheaply. A position without a flag counts as unused.
    for (std::size_t i = dishs.size(); i-- > 0;)
        if (i >= dishsState.size() || !dishsState[i]) free_[dishs[i]].push_back(i);
    indexedSize_ = dishs.size();
    indexed_ = true;
}

bool OrderFactory::IsThisIdAvailable(int foodId) const {
    Index();
    auto it = free_.find(foodId);
    // Draw leaves an emptied list in the map, so finding the id is not enough.
    return it != free_.end() && !it->second.empty();
}

// Asks for the orderable dishes again instead of using Build's lists, and can hand out only what
// the pool still holds.
std::optional<int> OrderFactory::GetFoodIdByType(int type) {
    return Draw(type, products_ ? products_(type) : std::vector<int>{});
}

// Chooses among the dish ids that still have a free copy, not among the copies: with five of one
// dish left and one of another, the first is no likelier. The chosen copy is used up.
std::optional<int> OrderFactory::Draw(int type, const std::vector<int>& ids) {
    std::vector<int> available;
    for (int id : ids)
        if (IsThisIdAvailable(id)) available.push_back(id);
    if (available.empty()) {
        engine::Log::Warning("Orders: no dish of size {} is left to hand out", type);
        return std::nullopt;
    }
    int id = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
    // The first unused entry of the id, as a scan from the front would find it.
    auto& positions = free_[id];
    const std::size_t at = positions.back();
    positions.pop_back();
    // The flag has to follow the index, because a later rebuild reads only the flags and would
    // otherwise offer this dish again.
    if (at < dishsState.size()) dishsState[at] = true;
    return id;
}

}  // namespace jambry
