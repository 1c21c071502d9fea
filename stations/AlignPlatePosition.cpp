/*
 * Moves the plates once at the start, by station level, using place 0 for a lone plate and places
 * 1 and 2 for a pair.
 */
#include "stations/AlignPlatePosition.h"

#include "stations/MachineDataSource.h"

namespace jambry {

void AlignPlatePosition::Start() {
    auto move = [&](size_t plate, size_t place) {
        // Shorter lists are allowed: a missing plate or place skips that move.
        if (plate >= servePlates.size() || place >= positionList.size()) return;
        if (auto* p = servePlates[plate].get()) {
            p->transform().SetPosition(positionList[place]);
            p->originPosition = p->transform().localPosition;  // the hint hop comes back here
        }
    };
    switch (MachineDataSource::GetMachineLevel(id, false)) {
        case 1: move(0, 0); break;
        case 2:
            move(0, 1);
            move(1, 2);
            break;
        default: break;
    }
}

}  // namespace jambry
