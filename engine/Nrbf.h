#pragma once
// The MS-NRBF stream of one string, the form of the save files: the serialisation header record,
// one BinaryObjectString record (object id 1) and the end-of-message record.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Nrbf {
public:
    // The stream holding utf8 (its bytes are written as they are).
    static std::string Write(std::string_view utf8);
    // The one string of a stream, or nullopt when the bytes are not exactly such a stream: the header
    // (root id 1, header id -1, version 1.0), one string record with id 1 and a length of at most
    // five 7-bit groups that stays within the bytes, valid UTF-8, then the end record. Bytes after the
    // end record are ignored. Never builds any other object.
    static std::optional<std::string> Read(std::string_view bytes);
};

}  // namespace engine
