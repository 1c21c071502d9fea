/*
 * Sends user properties to the main service and reads them back. A set goes out at once when
 * CanSendNow allows it; otherwise its names are merged into queueParams_ and a single DelayedSend
 * routine polls each frame until it can post them. Both paths filter the names through BuildBody.
 * The static queueParams_ and sending_ are shared by the setter and the routine, without locks, so
 * they rely on staying on one thread.
 */
#include "sdk/services/VarkelUser.h"

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "sdk/DomainHelper.h"
#include "platform/UriEscape.h"

namespace jambry {

namespace {

bool CanSendNow(const VarkelClientCore& client) {
    return client.IsLoggedIn() && platform::Services::device().isReachable();
}

// Strings are returned without JSON quotes; other values are given as their JSON text, so
// BuildBody can search either kind.
std::string ValueText(const engine::Json& v) { return v.is_string() ? v.get<std::string>() : engine::JsonDump(v); }

}  // namespace

std::string VarkelUser::SetUrl() { return DomainHelper::domainVarkel + "/api/user/set"; }

// Clears the two fields only; it does not stop a DelayedSend that has already started.
void VarkelUser::ResetStatics() {
    queueParams_ = engine::Json::object();
    sending_ = false;
}

void VarkelUser::SetUserProperties(const std::vector<Property>& properties) {
    engine::Json map = engine::Json::object();
    // Assigning by name collapses duplicates: a score of 1 followed by a score of 2 under one name
    // leaves 2.
    for (const auto& p : properties) map[ToString(p.name)] = p.value;
    SetUserProperties(map);
}

void VarkelUser::SetUserProperties(const engine::Json& parameters) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client || !parameters.is_object()) return;
    // This path sends only the given parameters and leaves queueParams_ to DelayedSend.
    if (CanSendNow(*client)) {
        Send(*client, parameters);
        return;
    }
    // Held per name: a later call changes the names it gives and keeps the others.
    for (auto it = parameters.begin(); it != parameters.end(); ++it) queueParams_[it.key()] = it.value();
    // One routine is enough: it reads queueParams_ only when it sends, so names added while it
    // waits for login or network join the same request.
    if (sending_) return;
    // Set before the start, so that a routine that ended at once could not have its final false
    // overwritten.
    sending_ = true;
    client->StartRoutine(DelayedSend());
}

engine::Routine VarkelUser::DelayedSend() {
    while (true) {
        // Fetched again on every pass, since the client may have gone while the routine was
        // suspended. The loop then ends and the held names stay in queueParams_.
        auto* client = VarkelClientCore::GetInstance();
        if (!client) break;
        if (CanSendNow(*client)) {
            // Emptied before the request starts, so names set while it is under way collect in a
            // new object and are not mixed with those being sent.
            engine::Json held = std::exchange(queueParams_, engine::Json::object());
            RequestInfo request(SetUrl(), "POST");
            request.SetBodyRaw(engine::JsonDump(BuildBody(held)));
            // Shared by both callbacks and the wait below, so the flag lives as long as any of
            // them needs it. Success and failure alike just end the wait.
            auto finished = std::make_shared<bool>(false);
            std::function<void(std::optional<std::string>)> done = [finished](std::optional<std::string>) { *finished = true; };
            VarkelClientCore::ErrorCallback failed = [finished](std::int64_t, const std::string&) { *finished = true; };
            client->StartRoutine(client->SendRequest<std::string>(std::move(request), done, failed, true));
            auto wait = [finished] { return *finished; };
            // sending_ stays true during this wait, so no second delayed request starts beside
            // this one.
            co_await engine::WaitUntil(wait);
            break;
        }
        co_await engine::NextFrame();
    }
    sending_ = false;
}

// Copies the accepted entries into a new object and leaves the input alone. If all entries are
// dropped, the result is {} and the callers still send it.
engine::Json VarkelUser::BuildBody(const engine::Json& parameters) {
    engine::Json body = engine::Json::object();
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (it.key().empty()) {
            engine::Log::Error("Property name is null or empty!!");
            continue;
        }
        // Only these two names are restricted: "A|B" is dropped under name but kept under another
        // property.
        if (it.key() == "name" || it.key() == "avatar") {
            const auto text = ValueText(it.value());
            if (text.find('|') != std::string::npos) {
                engine::Log::Error("Invalid character in {}", text);
                continue;
            }
        }
        body[it.key()] = it.value();
    }
    return body;
}

void VarkelUser::Send(VarkelClientCore& client, const engine::Json& parameters) {
    RequestInfo request(SetUrl(), "POST");
    request.SetBodyRaw(engine::JsonDump(BuildBody(parameters)));
    client.StartRoutine(client.SendRequest<std::string>(std::move(request), {}, {}, true));
}

void VarkelUser::GetProperties(const std::optional<std::vector<PropertyPreset>>& fields,
                               std::function<void(const std::string&)> onSuccess, ErrorCallback errorCallBack) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    std::string list;
    // Joins the names with commas and no trailing one. Absent fields and an empty vector both
    // leave the list empty, so they give the same request.
    if (fields)
        for (std::size_t i = 0; i < fields->size(); ++i) {
            if (i) list += ',';
            list += ToString((*fields)[i]);
        }
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/properties?fields=" + platform::UriEscape::Escape(list), "GET");
    std::function<void(std::optional<std::string>)> success = [onSuccess](std::optional<std::string> text) {
        // A missing reply is passed on as "", which the typed overload reports as "Not Found
        // Data".
        if (onSuccess) onSuccess(text.value_or(""));
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallBack), true));
}

void VarkelUser::GetProperties(std::function<void(const UserProperties&)> onSuccess, ErrorCallback errorCallBack) {
    auto read = [onSuccess, errorCallBack](const std::string& text) {
        if (text.empty()) {
            if (errorCallBack) errorCallBack(200, "Not Found Data");
            return;
        }
        UserProperties properties;
        if (!engine::FromJsonText(text, properties)) {
            if (errorCallBack) errorCallBack(200, "The reply is not a JSON object of user properties");
            return;
        }
        if (onSuccess) onSuccess(properties);
    };
    // Goes through the text overload with no field list. errorCallBack is used twice: here for
    // request failures, and inside read for replies that hold no usable record.
    GetProperties(std::nullopt, read, errorCallBack);
}

void VarkelUser::UpdateInstallChannel(const std::string& installChannel, const std::string& userClassify,
                                      ErrorCallback errorCallBack) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    // Each value is escaped on its own, so that the & and = joining them keep their meaning.
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/update/install-channel?installChannel=" +
                            platform::UriEscape::Escape(installChannel) + "&userClassify=" + platform::UriEscape::Escape(userClassify),
                        "GET");
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), {}, std::move(errorCallBack), true));
}

}  // namespace jambry
