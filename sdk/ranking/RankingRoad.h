#pragma once
// The game service's requests as the ranking classes send them: token required, the reply text
// handed to a reader on the main thread. A reader that throws fails the request, which reaches the
// error callback as the request pipeline reports such failures (500 and the reason).
#include "sdk/DomainHelper.h"
#include "sdk/VarkelClientCore.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace jambry {

class RankingRoad {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    // False when there is no client (nothing is sent and no callback runs).
    static bool Send(const std::string& method, const std::string& path, std::string jsonBody,
                     std::function<void(const std::string& reply)> read, ErrorCallback errorCallback) {
        auto* client = VarkelClientCore::GetInstance();
        if (!client) return false;
        RequestInfo request(DomainHelper::domainGame + path, method);
        if (!jsonBody.empty()) request.SetBodyRaw(std::move(jsonBody));
        std::function<void(std::optional<std::string>)> success = [read](std::optional<std::string> text) {
            if (read) read(text.value_or(""));
        };
        client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallback), true));
        return true;
    }

    // The reply as JSON of T; throws when it is not.
    template <class T>
    static T Read(const std::string& reply, const char* what) {
        T value{};
        auto j = engine::JsonParse(reply);
        if (!j || !engine::FromJson(*j, value)) throw std::runtime_error(std::string("the reply is not ") + what);
        return value;
    }

    // A claim or score post answered with text: exactly "1" succeeds, anything else is (200, "").
    static std::function<void(const std::string&)> ExpectOne(std::function<void()> onSuccess, ErrorCallback errorCallback) {
        return [onSuccess, errorCallback](const std::string& reply) {
            if (reply == "1") {
                if (onSuccess) onSuccess();
            } else if (errorCallback) {
                errorCallback(200, "");
            }
        };
    }
};

}  // namespace jambry
