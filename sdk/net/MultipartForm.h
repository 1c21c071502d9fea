#pragma once
// A form for a multipart/form-data upload: text fields and file parts in the order added, encoded
// into one body with a fresh random boundary.
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class MultipartForm {
public:
    struct Part {
        std::string name;
        std::optional<std::string> fileName;  // set for file parts
        std::string contentType;              // empty: no Content-Type line for the part
        std::string bytes;
    };
    // The encoded body and the Content-Type header value that names its boundary.
    struct Encoded {
        std::string body;
        std::string contentType;
    };

    void AddField(std::string name, std::string value);
    void AddFile(std::string name, std::string fileName, std::string bytes,
                 std::string contentType = "application/octet-stream");
    const std::vector<Part>& Parts() const { return parts_; }

    // The body, or none with the reason in *error: a name, file name or content type holding a CR or
    // LF (it would break the part headers), or no random source for the boundary.
    std::optional<Encoded> Encode(std::string* error = nullptr) const;

private:
    std::vector<Part> parts_;
};

}  // namespace jambry
