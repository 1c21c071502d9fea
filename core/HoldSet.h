#pragma once
// Named holds on one shared state (a lock, a freeze): each Take hands out a fresh token, each
// Give takes one back. A token given back twice, or never handed out, is not found.
#include <string>
#include <vector>

namespace jambry {

class HoldSet {
public:
    using Token = int;  // 0 is "no hold"

    Token Take(const std::string& holder);
    // Gives the hold back and clears the token; false when it was not out.
    bool Give(Token& token);
    bool Empty() const { return holders_.empty(); }
    int Size() const { return static_cast<int>(holders_.size()); }
    // The name of the newest hold still out; only while not Empty().
    const std::string& Newest() const { return holders_.back().name; }
    void Clear() { holders_.clear(); }

private:
    struct Holder {
        Token token;
        std::string name;
    };
    std::vector<Holder> holders_;
    Token next_ = 0;
};

}  // namespace jambry
