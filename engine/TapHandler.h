#pragma once
// Implemented by a component that wants the taps of a TapArea on its own object:
// OnPress when a tap goes down on the area, OnRelease when it is lifted over the same area.
namespace engine {

class TapHandler {
public:
    virtual ~TapHandler() = default;
    virtual void OnPress() {}
    virtual void OnRelease() {}
};

}  // namespace engine
