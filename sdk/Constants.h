#pragma once
// SDK tunables. The login reply may change the first three; they are read from the sender's
// threads too, so they are atomic.
#include <atomic>
#include <cstdint>

namespace jambry {

class Constants {
public:
    static std::int32_t LogBatchSize() { return logBatchSize_.load(); }
    static void SetLogBatchSize(std::int32_t v) { logBatchSize_.store(v); }
    static std::int32_t DelayTimeSendScore() { return delayTimeSendScore_.load(); }
    static void SetDelayTimeSendScore(std::int32_t v) { delayTimeSendScore_.store(v); }
    static std::int32_t DelaySendTimePlay() { return delaySendTimePlay_.load(); }
    static void SetDelaySendTimePlay(std::int32_t v) { delaySendTimePlay_.store(v); }
    static constexpr const char* EventFolder = "EventData";
    static constexpr const char* LoginFolder = "LoginData";

    // Back to the start values 10, 20, 0 (tests).
    static void Reset();

private:
    static inline std::atomic<std::int32_t> logBatchSize_{10};
    static inline std::atomic<std::int32_t> delayTimeSendScore_{20};
    static inline std::atomic<std::int32_t> delaySendTimePlay_{0};
};

}  // namespace jambry
