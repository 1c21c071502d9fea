/*
 * Turns a tap into a click report plus the controller's click handling, and loads an entry's
 * picture in two steps: read and decode in the background, then show the texture and answer the
 * caller.
 */
#include "sdk/inhouse/InhouseAdView.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/ui/Image.h"
#include "platform/ImageCodec.h"
#include "platform/TextureRegistry.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/VarkelAds.h"

#include <memory>

namespace jambry {

void InhouseAdView::OnClickAds() {
    if (!adsData) return;
    VarkelAds::ActionAds(ActionAdsData::AdsActionType::Click, adsData->type, adsData->id);
    if (auto* c = AdInhouseController::Instance()) c->OnClickAd(*adsData);
}

void InhouseAdView::LoadPicture(const VarkelAdsData& entry, engine::Ref<engine::Image> image, std::function<void(bool)> done) {
    // An unavailable entry answers done(false) before this call returns; otherwise the answer
    // comes later.
    if (!entry.IsAdsAvaiable()) {
        if (done) done(false);
        return;
    }
    // Shared by both lambdas, because the worker fills it after this function may have returned.
    auto result = std::make_shared<platform::ImageResult>();
    const std::string name = "adinhouse/" + entry.fileName;
    engine::Background::Run(
        [result, file = entry.filePath, name] {
            auto bytes = engine::Files::ReadAll(file);
            *result = bytes ? platform::DecodeImage(*bytes, name)
                            : platform::ImageResult::Fail(platform::ImageError::NotAnImage, "unreadable file");
        },
        [result, image, done, name] {
            // The image can be gone by the time decoding ends; that gives done(false) without the
            // warning, which is kept for undecodable files.
            const bool ok = result->ok() && image;
            if (!result->ok()) engine::Log::Warning("House ad: {} is not a picture ({})", name, result->errorMessage);
            if (ok) platform::TextureRegistry::Current().Show(*image, std::move(*result->texture));
            if (done) done(ok);
        });
}

}  // namespace jambry
