/*
 * Puts the tunables back one store at a time, with the same numbers as their initialisers.
 */
#include "sdk/Constants.h"

namespace jambry {

void Constants::Reset() {
    logBatchSize_.store(10);
    delayTimeSendScore_.store(20);
    delaySendTimePlay_.store(0);
}

}  // namespace jambry
