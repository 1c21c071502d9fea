#pragma once
// A static event of the SDK: subscribers added and removed by id, raised in subscription order.
#include <cstdint>
#include <functional>
#include <map>

namespace jambry {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    std::uint64_t Add(Handler h) {
        const auto id = next_++;
        handlers_.emplace(id, std::move(h));
        return id;
    }
    void Remove(std::uint64_t id) { handlers_.erase(id); }
    void Clear() { handlers_.clear(); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    // A subscriber that throws stops the raise and the failure reaches the caller.
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy) h(args...);
    }

private:
    std::map<std::uint64_t, Handler> handlers_;
    std::uint64_t next_ = 1;
};

}  // namespace jambry
