#pragma once
// Points the ad code's SDK links (SdkAdLinks.h) at this SDK: the mediation part of the
// settings asset, the client's ad pause hooks, the "ads_tracking" and "counter_log" events and the
// mediation report of the client.
namespace jambry {

class VarkelAdLinks {
public:
    static void Register();
};

}  // namespace jambry
