#pragma once
// One explanation at a time in a level: the goals card, the scripted lessons' steps and the
// explanation overlays take turns. One that is due while another shows (or while one due before it
// still waits) waits until that one has gone; waiting ones show in the order they became due.
// Nothing that waits freezes the level, so the goals card runs on to its hand-over under them.
namespace jambry {

class OverlayTurns {
public:
    // A new place in the queue (later than every one given before).
    static long long Ask();
    // True while the one holding turn (self: the overlay or lesson asking) must wait: the goals
    // card has not handed over, another overlay or lesson step shows, or one with an earlier turn
    // still waits.
    static bool MustWait(long long turn, const void* self);

private:
    inline static long long next_ = 0;
};

}  // namespace jambry
