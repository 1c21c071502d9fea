/*
 * Checks a picture's whole path: served over HTTP by a loopback server in this process,
 * size-checked, decoded to RGBA pixels, and handed to an image through the texture registry. The
 * fixture's routes serve one good PNG, one good JPEG and six kinds of bad answer. The tests reach
 * them through the callback form, which answers on the main thread while frames run, or through
 * the blocking form, which returns the result. The codec tests need no server and pin down the
 * exact limits and the lossless PNG round trip.
 */
#include "engine/MainThread.h"
#include "engine/ui/Image.h"
#include "platform/ImageCodec.h"
#include "platform/ImageDownload.h"
#include "platform/TextureRegistry.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/platform/PlatformTest.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A 3x2 RGBA PNG written independently of the codec. Rows, left to right:
//   (255,0,0,255) (0,255,0,128) (0,0,255,255)
//   (10,20,30,0) (200,100,50,255) (1,2,3,4)
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66,
    0x1a, 0x00, 0x00, 0x00, 0x1f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x08, 0x1b, 0x80, 0xd4, 0x7f, 0x06, 0x2e, 0x11, 0x39, 0x86, 0x13, 0x29, 0x46, 0xff, 0x19,
    0x99, 0x98, 0x59, 0x00, 0x7a, 0x71, 0x08, 0x1f, 0xf9, 0x45, 0xde, 0x60, 0x00, 0x00, 0x00, 0x00,
    0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,};

// The length is passed explicitly because the data holds zero bytes, the first at index 8, where a
// plain C string would end.
std::string PngBytes() { return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng); }

// The same PNG claiming to be 5000 pixels wide (the size check comes before any decoding).
std::string OversizedPngBytes() {
    std::string s = PngBytes();
    // Bytes 16 to 19 are the header's width, big-endian, after 8 signature bytes, 4 of length and
    // 4 of chunk type: 0x1388 is 5000. The header's checksum is not updated, so a decoder that
    // checks it would report a broken file instead of the size.
    s[16] = 0, s[17] = 0, s[18] = 0x13, s[19] = static_cast<char>(0x88);
    return s;
}

// A 16x8 JPEG of one colour, made by SDL_image's own JPEG writer.
std::string JpegBytes(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    // The memory stream cannot grow and does not own this storage, so the vector must be large
    // enough for the JPEG and outlive the stream.
    std::vector<char> buffer(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, because its position is read next.
    int failed = IMG_SaveJPG_RW(s, rw, 0, 95);
    // The position after the last write is the length of the JPEG; the rest of the 64 KiB is
    // unused and must not be served.
    std::string out(buffer.data(), static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return failed ? std::string() : out;
}

// Builds a w by h RGBA texture, row by row, whose channels vary with position, so swapped rows,
// columns or channels show up. At 5x3 no value wraps: pixel (4,2) is (160,140,78,135). Wider
// textures wrap modulo 256, which is harmless where only the size is checked.
Texture Pattern(int w, int h) {
    Texture t;
    t.name = "pattern";
    t.width = w;
    t.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.pixels.insert(t.pixels.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 70),
                                             static_cast<std::uint8_t>((x + y) * 13), static_cast<std::uint8_t>(255 - x * 30)});
    return t;
}

class ImageDownloadTest : public platformtest::PlatformTest {
protected:
    // Registers the routes before the server starts, so no request can meet a half-filled table.
    ImageDownloadTest() {
        auto& s = http.server;
        s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(PngBytes(), "image/png"); });
        s.Get("/photo.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(JpegBytes(200, 40, 90), "image/jpeg");
        });
        s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "text/html");
        });
        s.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
            // The first 40 bytes keep the signature and the whole header, 33 bytes, but stop
            // before any pixel data. The size check therefore passes and the failure comes from
            // decoding.
            res.set_content(PngBytes().substr(0, 40), "image/png");
        });
        s.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(OversizedPngBytes(), "image/png");
        });
        s.Get("/heavy.png", [](const httplib::Request&, httplib::Response& res) {
            // The body starts as a valid PNG and exceeds the limit by exactly that PNG's length,
            // so its weight is the reason for refusal.
            res.set_content(PngBytes() + std::string(kMaxImageBytes, '\0'), "image/png");
        });
        // The same without a length up front: the limit stops the transfer midway.
        s.Get("/heavy-stream.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink& sink) {
                // Ends the stream about 1 MiB past the limit, so a client that never stops reading
                // fails the test instead of downloading forever.
                if (offset > kMaxImageBytes + (1u << 20)) {
                    sink.done();
                    return true;
                }
                std::string block(1u << 16, '\0');
                // A failed write, as when the client has hung up, returns false and ends the
                // transfer.
                return sink.write(block.data(), block.size());
            });
        });
        s.Get("/gone.png", [](const httplib::Request&, httplib::Response& res) {
            // The body is a good picture on purpose: the status alone must make the download fail.
            res.status = 404;
            res.set_content(PngBytes(), "image/png");
        });
        http.Start();
    }

    // Runs one download through the callback form and pumps frames until it answers. The checks
    // are EXPECTs because a fatal ASSERT cannot be used in a function that returns a value;
    // callers test the optional themselves.
    std::optional<ImageResult> Download(const std::string& path) {
        std::optional<ImageResult> got;
        bool onMain = false;
        ImageDownload::Get(http.base() + path, [&](ImageResult r) {
            onMain = engine::MainThread::IsMainThread();
            got = std::move(r);
        });
        EXPECT_FALSE(got.has_value());  // never synchronously
        EXPECT_TRUE(FramesUntil([&] { return got.has_value(); }));
        EXPECT_TRUE(onMain);
        return got;
    }

    platformtest::LoopbackServer http;
};

TEST_F(ImageDownloadTest, ServedPngArrivesOnTheMainThreadWithItsSizeAndPixels) {
    auto got = Download("/picture.png?sig=secret");
    ASSERT_TRUE(got && got->ok()) << (got ? got->errorMessage : "");
    const Texture& t = *got->texture;
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.pixels.size(), 3u * 2u * 4u);
    EXPECT_EQ(t.At(0, 0), (Texture::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(t.At(1, 0), (Texture::Rgba{0, 255, 0, 128}));
    // Colour survives even under zero alpha, so the decoder neither premultiplies nor clears
    // transparent pixels.
    EXPECT_EQ(t.At(0, 1), (Texture::Rgba{10, 20, 30, 0}));
    EXPECT_EQ(t.At(2, 1), (Texture::Rgba{1, 2, 3, 4}));
    EXPECT_EQ(t.name, http.base() + "/picture.png");  // named without the query string

    // An image shows it by name through the registry.
    auto* obj = engine::GameObject::Create("Icon");
    auto* image = obj->AddComponent<engine::Image>();
    auto& registry = TextureRegistry::Current();
    // This moves the texture out of the result, so t must not be read from here on; the registry's
    // copy is looked up by name instead.
    registry.Show(*image, std::move(*got->texture));
    EXPECT_EQ(image->sprite, http.base() + "/picture.png");
    auto kept = registry.Find(image->sprite);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->At(1, 1), (Texture::Rgba{200, 100, 50, 255}));
    EXPECT_FALSE(registry.Add(Texture{}));  // a texture needs a name
}

TEST_F(ImageDownloadTest, ServedJpegDecodes) {
    auto got = Download("/photo.jpg");
    ASSERT_TRUE(got && got->ok()) << (got ? got->errorMessage : "");
    EXPECT_EQ(got->texture->width, 16);
    EXPECT_EQ(got->texture->height, 8);
    Texture::Rgba p = got->texture->At(5, 3);
    // JPEG is lossy, so each colour may be off by 8, for red 192 to 208. Alpha is exact, since the
    // format stores none and the decoder fills in 255.
    EXPECT_NEAR(p.r, 200, 8);
    EXPECT_NEAR(p.g, 40, 8);
    EXPECT_NEAR(p.b, 90, 8);
    EXPECT_EQ(p.a, 255);
}

TEST_F(ImageDownloadTest, BadDownloadsFailWithAClearError) {
    struct Case {
        std::string path;
        ImageError error;
        std::string message;
    };
    const Case cases[] = {
        {"/page", ImageError::NotAnImage, "not a PNG or JPEG"},
        {"/broken.png", ImageError::NotAnImage, "could not be decoded"},
        {"/wide.png", ImageError::TooLarge, "5000x2 pixels"},
        {"/heavy.png", ImageError::TooLarge, "over 16777216 bytes"},
        {"/heavy-stream.png", ImageError::TooLarge, "over 16777216 bytes"},
        {"/gone.png", ImageError::Http, "status 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so a line logged for an earlier address cannot satisfy this
        // one.
        engine::Log::Capture log;
        ImageResult r = ImageDownload::Fetch(http.base() + c.path);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.texture.has_value());
        EXPECT_EQ(r.error, c.error);
        EXPECT_NE(r.errorMessage.find(c.message), std::string::npos) << r.errorMessage;
        EXPECT_TRUE(log.Contains(c.path)) << "the refusal is logged with its address";
    }
    // Nobody listening: an HTTP failure, through the main-thread form too.
    const int port = http.port();
    http.server.stop();
    std::optional<ImageResult> got;
    ImageDownload::Get("http://127.0.0.1:" + std::to_string(port) + "/picture.png", [&](ImageResult r) { got = std::move(r); });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    // A refused connection shares its error code with the 404 above; only the message tells them
    // apart.
    EXPECT_EQ(got->error, ImageError::Http);
    EXPECT_NE(got->errorMessage.find("download failed"), std::string::npos) << got->errorMessage;
}

TEST(ImageCodecTest, EncodeThenDecodeGivesBackEveryPixel) {
    Texture original = Pattern(5, 3);
    std::optional<std::string> png = EncodePng(original);
    ASSERT_TRUE(png);
    // Byte 0 of a PNG is 0x89, so the readable letters start at index 1.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    ImageResult back = DecodeImage(*png, "again");
    ASSERT_TRUE(back.ok()) << back.errorMessage;
    EXPECT_EQ(back.texture->name, "again");
    EXPECT_EQ(back.texture->width, 5);
    EXPECT_EQ(back.texture->height, 3);
    EXPECT_EQ(back.texture->pixels, original.pixels);
}

TEST(ImageCodecTest, SideLimitIsInclusiveAndBadTexturesAreNotEncoded) {
    // The side limit is 4096, as the 4097 below shows: a side equal to it passes, one more is
    // refused. The encoder has no such limit, or dereferencing its result for the taller texture
    // would be invalid.
    ImageResult widest = DecodeImage(*EncodePng(Pattern(kMaxImageSide, 1)));
    ASSERT_TRUE(widest.ok()) << widest.errorMessage;
    EXPECT_EQ(widest.texture->width, kMaxImageSide);

    ImageResult tooTall = DecodeImage(*EncodePng(Pattern(1, kMaxImageSide + 1)));
    EXPECT_EQ(tooTall.error, ImageError::TooLarge);
    EXPECT_NE(tooTall.errorMessage.find("1x4097"), std::string::npos) << tooTall.errorMessage;

    // Zero bytes are no picture either, so getting TooLarge here shows that the byte limit is
    // tested before the format.
    EXPECT_EQ(DecodeImage(std::string(kMaxImageBytes + 1, '\0')).error, ImageError::TooLarge);
    EXPECT_EQ(DecodeImage("").error, ImageError::NotAnImage);

    engine::Log::Capture log;
    Texture mismatched = Pattern(4, 4);
    // 4x4 pixels need 64 bytes; 63 remain, and the encoder must refuse rather than read past the
    // end.
    mismatched.pixels.pop_back();
    EXPECT_FALSE(EncodePng(mismatched));
    EXPECT_FALSE(EncodePng(Texture{}));
    // One error for each refused texture, the mismatched and the empty one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
