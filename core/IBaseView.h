#pragma once
// What every popup can be asked to do: close, open, open under a parent.
namespace engine {
class GameObject;
}

namespace jambry {

class IBaseView {
public:
    virtual ~IBaseView() = default;
    virtual void OnHide() = 0;
    virtual void OnShow() = 0;
    virtual void OnShow(engine::GameObject* parent) = 0;
};

}  // namespace jambry
