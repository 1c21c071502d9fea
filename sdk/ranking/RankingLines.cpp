/*
 * Splits bar-separated texts and fills records from the fields by position. A missing field
 * throws, but a number that cannot be read becomes 0. The list methods convert entry by entry and
 * catch nothing, so one short entry loses the whole list.
 */
#include "sdk/ranking/RankingLines.h"

#include <charconv>
#include <stdexcept>

namespace jambry {

namespace {

template <class I>
I ReadOr0(const std::string& s) {
    I v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: "12x" stops early and "3000000000" overflows 32 bits, so
    // both give 0.
    if (ec != std::errc() || p != s.data() + s.size()) return 0;
    return v;
}

}  // namespace

// Empty fields are kept and there is at least one part: "" gives one empty part, "a||b" gives
// three.
std::vector<std::string> RankingLines::Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

RewardTopData RankingLines::Reward(const RewardTopRawData& raw) {
    auto parts = Split(raw.topRange);
    // "1|10" gives 1 and 10; "10" throws; "1|" has an empty second part, which passes and reads as
    // 0.
    if (parts.size() < 2) throw std::runtime_error("reward range \"" + raw.topRange + "\" has no second part");
    return {ReadOr0<std::int32_t>(parts[0]), ReadOr0<std::int32_t>(parts[1]), raw.reward};
}

std::vector<RewardTopData> RankingLines::Rewards(const std::vector<RewardTopRawData>& raw) {
    std::vector<RewardTopData> out;
    out.reserve(raw.size());
    for (const auto& r : raw) out.push_back(Reward(r));
    return out;
}

UserData RankingLines::Player(const std::string& line) {
    auto f = Split(line);
    if (f.size() < 4) throw std::runtime_error("player line has fewer than 4 fields");
    // A closing bar is enough to mark the asking player: "u1|Ann|pic|70|" splits into five fields,
    // the last one empty.
    return {f[0], f[1], f[2], ReadOr0<std::int32_t>(f[3]), f.size() >= 5};
}

std::vector<UserData> RankingLines::Players(const std::vector<std::string>& lines) {
    std::vector<UserData> out;
    out.reserve(lines.size());
    for (const auto& l : lines) out.push_back(Player(l));
    return out;
}

LeaderboardItem RankingLines::LeaderboardLine(const std::string& line) {
    auto f = Split(line);
    if (f.size() < 6) throw std::runtime_error("leaderboard line has fewer than 6 fields");
    return {f[0], f[1], f[2], f[3], f[4], ReadOr0<std::int64_t>(f[5]), f.size() >= 7 && f[6] == "0"};
}

}  // namespace jambry
