#pragma once
// A mailbox item: 7 keys on the MessagePack wire, plus three local fields (JSON only).
#include "engine/Json.h"
#include "sdk/wire/MailContentType.h"

#include <cstdint>
#include <string>

namespace jambry {

struct MailBoxItem {
    std::string id;
    std::string title;
    std::string body;
    MailContentType type = MailContentType::Normal;
    std::string reward;
    std::string link;
    std::int64_t createdAt = 0;
    bool read = false;
    bool used = false;
    std::string metaData;

    static constexpr int kKeyCount = 7;

    bool operator==(const MailBoxItem&) const = default;
};

JAMBRY_JSON_RECORD(MailBoxItem, id, title, body, type, reward, link, createdAt, read, used, metaData)

}  // namespace jambry
