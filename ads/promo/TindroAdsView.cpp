/*
 * Loads cached campaign pictures and handles the tap-through for the promotion views. LoadPicture
 * decodes on a background thread and applies the result in its second callback. A tap travels
 * through shouldUpdateAdsStatus: OnClickAds sets it and OnApplicationPause turns it into a report
 * on return.
 */
#include "ads/promo/TindroAdsView.h"

#include "ads/promo/TindroAdsController.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/ui/Image.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/ImageCodec.h"
#include "platform/Services.h"
#include "platform/TextureRegistry.h"

#include <charconv>
#include <memory>

namespace jambry {

int TindroAdsView::TypeNumber(const AdsElement& element) {
    int n = 0;
    // Reads the leading digits: "12" gives 12, and text that starts with no number leaves n at 0.
    std::from_chars(element.type.data(), element.type.data() + element.type.size(), n);
    return n;
}

void TindroAdsView::OnClickAds() {
    if (!platform::IsWebAddress(adsData.targetUrl)) {
        engine::Log::Warning("Cross-promotion: the campaign link is not http(s); not opened");
        return;
    }
    // Set before the link opens, so the flag is already up when the game is paused and resumed.
    shouldUpdateAdsStatus = true;
    platform::Services::device().OpenLink(adsData.targetUrl);
}

void TindroAdsView::OnApplicationPause(bool paused) {
    // Going to the background passes true and is ignored. The flag is cleared on return, so
    // several taps before it make one report.
    if (paused || !shouldUpdateAdsStatus) return;
    shouldUpdateAdsStatus = false;
    if (auto* c = TindroAdsController::Instance()) c->UpdateAdsCampaign(adsData.id, 2, TypeNumber(adsData));
}

void TindroAdsView::LoadPicture(const AdsElement& element, engine::Ref<engine::Image> image,
                                std::function<void(bool)> done) {
    auto path = element.GetAdsPath();
    if (!path || !engine::Files::Exists(*path)) {
        if (done) done(false);
        return;
    }
    // Both lambdas share this result: the worker fills it, then the main thread reads it.
    auto result = std::make_shared<platform::ImageResult>();
    const std::string name = "promo/" + element.name;
    engine::Background::Run(
        [result, file = *path, name] {
            auto bytes = engine::Files::ReadAll(file, platform::kMaxImageBytes);
            *result = bytes ? platform::DecodeImage(*bytes, name)
                            : platform::ImageResult::Fail(platform::ImageError::NotAnImage, "unreadable file");
        },
        [result, image, done, name] {
            // The image may have been destroyed during decoding; done then gets false.
            const bool ok = result->ok() && image;
            if (!result->ok()) engine::Log::Warning("Cross-promotion: {} is not a picture ({})", name, result->errorMessage);
            if (ok) platform::TextureRegistry::Current().Show(*image, std::move(*result->texture));
            if (done) done(ok);
        });
}

}  // namespace jambry
