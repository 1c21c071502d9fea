#pragma once
// User properties on the main service: set (held while the client is logged out or offline, and
// sent once it is logged in with a network), queried, and the install-channel update. Main thread.
#include "engine/Json.h"
#include "engine/Routine.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/services/Property.h"
#include "sdk/services/UserProperties.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class VarkelUser {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    // A later entry with the same name replaces an earlier one.
    static void SetUserProperties(const std::vector<Property>& properties);
    // A JSON object: property name -> value. Sent at once when logged in with a network; otherwise
    // held, merged per name with what is held already, until a delayed send finds both.
    static void SetUserProperties(const engine::Json& parameters);
    // The reply text as it comes; fields absent: all of them.
    static void GetProperties(const std::optional<std::vector<PropertyPreset>>& fields,
                              std::function<void(const std::string&)> onSuccess, ErrorCallback errorCallBack);
    static void GetProperties(std::function<void(const UserProperties&)> onSuccess, ErrorCallback errorCallBack);
    static void UpdateInstallChannel(const std::string& installChannel, const std::string& userClassify,
                                     ErrorCallback errorCallBack);

    // The properties waiting to be sent.
    static const engine::Json& HeldProperties() { return queueParams_; }
    static bool IsDelayedSendRunning() { return sending_; }
    static void ResetStatics();

    static std::string SetUrl();

private:
    static engine::Routine DelayedSend();
    // The body: entries with an empty name, and name or avatar values holding "|", are dropped.
    static engine::Json BuildBody(const engine::Json& parameters);
    static void Send(VarkelClientCore& client, const engine::Json& parameters);

    inline static engine::Json queueParams_ = engine::Json::object();
    inline static bool sending_ = false;
};

}  // namespace jambry
