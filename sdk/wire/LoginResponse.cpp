/*
 * Starts a reply with the tuning values Constants gives at construction; later changes there don't
 * reach it.
 */
#include "sdk/wire/LoginResponse.h"

#include "sdk/Constants.h"

namespace jambry {

LoginResponse::LoginResponse()
    : logBatchSize(Constants::LogBatchSize()),
      delayTimeSendScore(Constants::DelayTimeSendScore()),
      delaySendTimePlay(Constants::DelaySendTimePlay()) {}

}  // namespace jambry
