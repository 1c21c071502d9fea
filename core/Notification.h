#pragma once
// A list of listeners without arguments. Listeners added or removed while it fires take effect
// from the next time it fires.
#include <functional>
#include <utility>
#include <vector>

namespace jambry {

class Notification {
public:
    using Id = int;
    Id Add(std::function<void()> fn) {
        listeners_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void Invoke() const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn();
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<Id, std::function<void()>>> listeners_;
    Id next_ = 0;
};

}  // namespace jambry
