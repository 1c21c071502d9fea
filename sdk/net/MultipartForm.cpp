/*
 * Collects form parts in order and encodes them as one multipart/form-data body with its matching
 * content type. AddField and AddFile only store; Encode does the checking, picks a boundary and
 * writes the parts. Encode changes nothing in the form, so it can be called again, with a new
 * random boundary each time.
 */
#include "sdk/net/MultipartForm.h"

#include "engine/Crypto.h"

#include <string_view>

namespace jambry {

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A quoted header parameter; a quote inside is written as %22, as browsers do.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += "%22";
        else out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string> NewBoundary() {
    static constexpr char kHex[] = "0123456789abcdef";
    // The 16 bytes give 32 hex digits, for example 0x3f gives "3f"; with the 16-character prefix
    // the boundary is 48 long, within the standard's limit of 70.
    const auto random = engine::Crypto::RandomBytes(16);
    if (!random) return std::nullopt;
    std::string b = "----FormBoundary";
    for (unsigned char c : *random) {
        b += kHex[c >> 4];
        b += kHex[c & 0x0f];
    }
    return b;
}

void Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

void MultipartForm::AddField(std::string name, std::string value) {
    // A missing file name marks a plain field, and Encode then writes no filename parameter.
    parts_.push_back(Part{std::move(name), std::nullopt, {}, std::move(value)});
}

void MultipartForm::AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType) {
    parts_.push_back(Part{std::move(name), std::move(fileName), std::move(contentType), std::move(bytes)});
}

std::optional<MultipartForm::Encoded> MultipartForm::Encode(std::string* error) const {
    for (const auto& p : parts_) {
        // A line break in one of these would end the header line early and let the rest count as a
        // new header. The part's bytes may contain them.
        if (HasLineBreak(p.name) || (p.fileName && HasLineBreak(*p.fileName)) || HasLineBreak(p.contentType)) {
            Fail(error, "form part names, file names and content types may not contain line breaks");
            return std::nullopt;
        }
    }
    std::string boundary;
    // Draws again while a part's content contains the boundary, since a receiver would cut the
    // part at that place.
    for (bool clash = true; clash;) {
        auto fresh = NewBoundary();
        if (!fresh) {
            Fail(error, "no random source for the form boundary");
            return std::nullopt;
        }
        boundary = std::move(*fresh);
        clash = false;
        for (const auto& p : parts_)
            if (p.bytes.find(boundary) != std::string::npos) clash = true;
    }
    Encoded out;
    out.contentType = "multipart/form-data; boundary=" + boundary;
    for (const auto& p : parts_) {
        out.body += "--" + boundary + "\r\n";
        out.body += "Content-Disposition: form-data; name=" + Quoted(p.name);
        if (p.fileName) out.body += "; filename=" + Quoted(*p.fileName);
        out.body += "\r\n";
        if (!p.contentType.empty()) out.body += "Content-Type: " + p.contentType + "\r\n";
        // The empty line ends the part's headers and is needed even when there is no Content-Type.
        out.body += "\r\n";
        out.body += p.bytes;
        // This line break belongs to the next boundary and not to the content, so the bytes arrive
        // unchanged.
        out.body += "\r\n";
    }
    // The two extra dashes mark the end of the form; without parts this line is the whole body.
    out.body += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace jambry
