#pragma once
// A remembered level-play service (dish pool, customers, level loop): found by type on first use
// and found again once the component behind it is gone, so per-frame callers don't scan the scene.
#include "engine/Component.h"
#include "engine/Object.h"
#include "stations/LevelPlayServices.h"

namespace jambry {

template <class I>
class LevelService {
public:
    I* Get() {
        if (owner_) return iface_;
        iface_ = FindLevelService<I>();
        owner_ = iface_ ? dynamic_cast<engine::Component*>(iface_) : nullptr;
        if (!owner_) iface_ = nullptr;
        return iface_;
    }
    I* operator->() { return Get(); }
    explicit operator bool() { return Get() != nullptr; }

private:
    engine::Ref<engine::Component> owner_;
    I* iface_ = nullptr;
};

}  // namespace jambry
