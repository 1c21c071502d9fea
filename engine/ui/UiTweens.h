#pragma once
// Tweens of UI values: alpha of a graphic or a canvas group, fill of an image, anchored position.
// Each has the component's object as its target; a step after the component is gone does nothing.
#include "engine/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    static Tween Fade(Graphic* g, float alpha, float duration);
    static Tween Fade(CanvasGroup* g, float alpha, float duration);
    static Tween Fill(Image* im, float amount, float duration);
    static Tween AnchorPos(RectTransform* rt, Vec2 pos, float duration);
};

}  // namespace engine
