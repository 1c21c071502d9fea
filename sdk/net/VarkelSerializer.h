#pragma once
// Decoding of reply bodies by reply type: text as it is, the login reply as MessagePack, mailbox
// items as a bare JSON array, every other record as a JSON object.
#include "engine/Log.h"
#include "sdk/net/JsonHelper.h"
#include "sdk/wire/LoginResponse.h"
#include "sdk/wire/MailBoxItem.h"
#include "sdk/wire/MessagePackSerializer.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace jambry {

class VarkelSerializer {
public:
    // No record when the body is empty or does not decode; a decoding failure logs
    // "Failed to VarkelSerializer Deserialize <type> error: $<reason>". Text never fails.
    template <class T>
    static std::optional<T> Deserialize(std::string_view body) {
        if constexpr (std::is_same_v<T, std::string>) {
            return std::string(body);
        } else if constexpr (std::is_same_v<T, std::vector<MailBoxItem>>) {
            if (body.empty()) return std::vector<MailBoxItem>{};
            auto items = JsonHelper::ArrayFromJson<MailBoxItem>(body);
            if (!items) Fail(TypeName<T>(), "not a JSON array of mailbox items");
            return items;
        } else if constexpr (std::is_same_v<T, LoginResponse>) {
            std::string error;
            auto v = MessagePackSerializer::Deserialize<LoginResponse>(body, &error);
            if (!v && !error.empty()) Fail(TypeName<T>(), error);
            if (!v && error.empty() && body.empty()) Fail(TypeName<T>(), "empty body");
            return v;
        } else {
            if (body.empty()) return std::nullopt;
            T value{};
            if (!engine::FromJsonText(body, value)) {
                Fail(TypeName<T>(), "not a JSON object of this record");
                return std::nullopt;
            }
            return value;
        }
    }

private:
    template <class T>
    static std::string TypeName();
    static void Fail(const std::string& type, const std::string& reason) {
        engine::Log::Error("Failed to VarkelSerializer Deserialize {} error: ${}", type, reason);
    }
};

template <class T>
std::string VarkelSerializer::TypeName() {
    if constexpr (std::is_same_v<T, LoginResponse>) return "jambry::LoginResponse";
    else if constexpr (std::is_same_v<T, std::vector<MailBoxItem>>) return "jambry::MailBoxItem[]";
    else return typeid(T).name();
}

}  // namespace jambry
