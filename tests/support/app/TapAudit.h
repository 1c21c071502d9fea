#pragma once
// What a person's tap on each button of the screen reaches. Every active, enabled, interactable
// button whose picture is drawn on the screen is tapped at its centre through the real hit test
// (nothing is clicked): the tap must reach that button. A button behind an open popup (the tap
// lands on a popup that fills the screen with its shade) is left out, since the popup is meant to
// cover it; the buttons of `front`, the popup that must be in front, have no such excuse, and
// nothing outside it may be drawn over them either.
#include <string>
#include <vector>

namespace testsupport {

struct TapFault {
    std::string button;  // scene path of the button
    std::string by;      // what the tap or the drawing reaches instead ("" for nothing at all)
    std::string why;     // one line for the failure message
};

class TapAudit {
public:
    // The buttons the audit taps on the screen now: their scene paths, in draw order.
    static std::vector<std::string> Buttons();
    // Every fault on the screen now. front: the name of the popup that must lie above the rest (the
    // last drawn of that name; empty: none); a missing or hidden front is a fault of its own.
    static std::vector<TapFault> Check(const std::string& front = "");
};

}  // namespace testsupport
