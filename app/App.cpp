#include "app/App.h"

#include "core/ServiceLinks.h"
#include "core/account/LocalConsentService.h"
#include "core/account/UMPManager.h"

#include "app/AccountWiring.h"
#include "app/AdDemo.h"
#include "app/ClockOption.h"
#include "app/LiveEventsWiring.h"
#include "app/FramePacer.h"
#include "app/OfferWiring.h"
#include "app/Scenes.h"
#include "hub/HubLinks.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SdlBackend.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "platform/Http.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/Services.h"
#include "ads/mediation/VarkelMaxInitialization.h"
#include "core/ConfigSource.h"
#include "platform/LocalStore.h"
#include "platform/StoreCard.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "ads/promo/TindroAdsController.h"
#include "platform/LocalAdNetwork.h"
#include "sdk/VarkelAdLinks.h"
#include "sdk/VarkelInitialization.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace jambry {
namespace {

constexpr double kFrameStep = 1.0 / 60.0;

// Ctrl-C or a termination request in a headless run: quit the normal way at the next frame.
volatile std::sig_atomic_t g_stopRequested = 0;
extern "C" void OnStopSignal(int) { g_stopRequested = 1; }

class StopSignals {
public:
    StopSignals() {
        g_stopRequested = 0;
        int_ = std::signal(SIGINT, OnStopSignal);
        term_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, int_);
        std::signal(SIGTERM, term_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*int_)(int) = SIG_DFL;
    void (*term_)(int) = SIG_DFL;
};

void PrintError(const std::string& line) { std::fprintf(stderr, "jambry: %s\n", line.c_str()); }

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    if (world_ && backend_) world_->RemoveSystem(backend_.get());
    world_.reset();
    backend_.reset();
}

std::optional<std::filesystem::path> App::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "jambry";
    }
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/jambry";
    return std::nullopt;
}

int App::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto parsed = AppOptions::Parse(args);
    if (!parsed.options) {
        PrintError(parsed.error + " (see --help)");
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    App app(std::move(*parsed.options));
    return app.Run();
}

int App::Run() {
    // Headless, Ctrl-C quits the normal way (the window turns it into a close by itself).
    std::optional<StopSignals> signals;
    if (options_.headless) signals.emplace();
    if (!SetUp()) {
        TearDown();  // what was set up is let go, also on a refused start
        return exitCode_;
    }
    Loop();
    Quit();
    return exitCode_;
}

bool App::SetUp() {
    const auto dataDir = options_.dataDir ? options_.dataDir : DefaultDataDir();
    if (!dataDir) {
        PrintError("no data folder: HOME is not set; pass --data-dir DIR");
        exitCode_ = 1;
        return false;
    }
    if (!engine::Files::SetDataPath(*dataDir)) {
        PrintError("can't create the data folder " + dataDir->string());
        exitCode_ = 1;
        return false;
    }
    engine::Log::OpenFile(dataDir->string());
    engine::MainThread::BindToThisThread();
    if (options_.assetsDir) engine::Assets::SetRoot(*options_.assetsDir);
    if (options_.seed) engine::Random::InitState(*options_.seed);
    if (options_.clock) {
        ClockOption::Apply(*options_.clock);
        engine::Log::Info("Game clock set to {} UTC", options_.clock->ToString());
    }
    // A fresh set of services for this data folder.
    platform::Services::Reset();
    platform::Services::SetAdNetwork(std::make_unique<platform::LocalAdNetwork>(platform::AdNetworkSettings::ForMode(
        platform::ParseAdMode(options_.ads).value_or(platform::AdMode::Normal), !options_.headless)));
    UMPManager::SetService(std::make_unique<LocalConsentService>(
        !options_.headless, options_.consent ? ParseConsentAnswer(*options_.consent) : std::nullopt));
    ServiceLinks::showConsent = &UMPManager::ShowUMP;
    // The store stand-in: its catalogue from "Store/products.json", else from the built-in pack table;
    // purchases the start-up or a restart hands over are delivered once the player data is loaded.
    {
        auto catalogue = engine::Assets::Text("Store/products.json");
        store_ = std::make_unique<platform::LocalStore>(
            *dataDir,
            catalogue ? platform::LocalStore::ParseCatalogue(*catalogue)
                      : platform::LocalStore::CatalogueFromPacks(ConfigSource::BuiltIn("iap_packs").value_or("")),
            // The window asks the person on the store card unless an answer was given.
            !options_.headless && !options_.storeGiven
                ? platform::StoreAnswer::Ask
                : platform::ParseStoreAnswer(options_.store).value_or(platform::StoreAnswer::Approve));
        if (!options_.headless) platform::StoreCard::Attach(*store_);
        purchases_ = std::make_unique<IAPSilentProcesser>(*store_);
        OfferWiring::Link();
        IAPStore::Set(store_.get());
    }
    if (options_.remoteConfig)
        platform::Services::SetRemoteConfig(std::make_unique<platform::LocalRemoteConfig>(
            *options_.remoteConfig, platform::LocalRemoteConfig::SourceKind::User));

    if (options_.headless) {
        backend_ = std::make_unique<engine::HeadlessBackend>();
    } else {
        auto opened = engine::SdlBackend::Open(options_.windowScale);
        if (!opened.backend) {
            PrintError(opened.failure == engine::SdlBackend::OpenFailure::NoDisplay ? "No display: run with --headless, or start from a desktop session"
                                                                                     : opened.error);
            exitCode_ = 1;
            return false;
        }
        backend_ = std::move(opened.backend);
        engine::Audio::UseMixer();  // logs and stays silent without an audio device
    }

    engine::PlayerPrefs::Open(*dataDir);
    world_ = std::make_unique<engine::World>();
    world_->AddSystem(engine::FramePhase::Render, backend_.get());
    world_->AddPauseListener([](bool paused) {
        if (paused) engine::PlayerPrefs::Save();
    });
    RegisterScenes();
    LiveEventsWiring::Link();  // after the shop's links, which it extends
    RegisterHubPanelTemplates();

    engine::Log::Info("jambry {} starting ({}), data folder {}", JAMBRY_VERSION,
                      options_.headless ? "headless" : "window", dataDir->string());
    if (options_.backendUrl) engine::Log::Info("Back end: {}", *options_.backendUrl);
    VarkelInitialization::RegisterStartupHooks(options_.backendUrl);
    VarkelAdLinks::Register();
    ServiceLinks::startSdk = [](bool development) { VarkelInitialization::StartSdk(development); };
    TindroAdsController::serverOverride = options_.backendUrl;
    AccountWiring::backendUrl = options_.backendUrl;
    VarkelMaxInitialization::RegisterStartupHooks();
    world_->RunStartupHooks(engine::StartupHook::BeforeSceneLoad);
    if (!engine::SceneManager::LoadScene("Start")) {
        PrintError("the first scene \"Start\" could not be loaded");
        exitCode_ = 1;
        return false;
    }
    world_->RunStartupHooks(engine::StartupHook::AfterSceneLoad);
    // The wiring is done: a link still unset is a feature that would silently do nothing. The links
    // a scene's building sets are asked once that scene is loaded.
    for (const auto& link : engine::LinkRegistry::Unset()) engine::Log::Error("Link not set: {}", link);
    engine::SceneManager::OnSceneLoaded([](engine::Scene& scene) {
        for (const auto& link : engine::LinkRegistry::Unset(scene.name()))
            engine::Log::Error("Link not set in {}: {}", scene.name(), link);
    });
    if (options_.showAd) AdDemo::Start(*options_.showAd);
    if (options_.level) {
        // The level opens where Play would be pressed, once the remote values are active, so a
        // remote level text is the one played.
        ServiceLinks::playInstead = [this, level = *options_.level, used = false]() mutable {
            if (used) return false;  // once; a later Play is the player's own
            used = true;
            std::string why;
            if (!RestaurantScenes::OpenLevel(level, &why)) {
                PrintError("--level " + level + ": " + why);
                exitCode_ = 1;
                world_->RequestQuit();
            }
            return true;
        };
    }
    return true;
}

void App::Loop() {
    const bool window = backend_->paced();
    const bool paced = window || options_.realtime;
    FramePacer pacer(1.0 / kFrameStep);
    long long done = 0;
    while (!world_->quitRequested() && !g_stopRequested) {
        if (options_.frames && done >= *options_.frames) break;
        backend_->PollEvents(*world_);
        if (world_->quitRequested()) break;
        if (options_.screenshot && done + 1 == *options_.frames) backend_->CaptureNextFrame(*options_.screenshot);
        double dt = kFrameStep;
        if (paced) {
            const double real = pacer.Wait();
            if (window) dt = real;
        }
        world_->Frame(dt);
        if (store_) store_->Advance(dt);
        ++done;
    }
    if (g_stopRequested) engine::Log::Info("Stop requested after {} frames", done);
}

void App::Quit() {
    if (options_.screenshot) {
        const auto written = backend_->captureResult();
        if (written.value_or(false)) {
            engine::Log::Info("Screenshot written to {}", options_.screenshot->string());
        } else {
            PrintError("the screenshot " + options_.screenshot->string() + " was not written");
            exitCode_ = 1;
        }
    }
    if (options_.dumpTree) {
        engine::RenderBackend::PrintTree(std::cout);
        std::cout.flush();
    }
    world_->RaiseQuit();
    if (!engine::PlayerPrefs::Save()) {
        PrintError("the preferences could not be saved");
        exitCode_ = 1;
    }
    TearDown();
}

void App::TearDown() {
    engine::Files::WaitForWrites();  // the last saves of the run are on disk before it ends
    ServiceLinks::playInstead = nullptr;
    if (options_.clock) engine::Clock::SetOffsetSeconds(0);
    OfferWiring::Unlink();
    LiveEventsWiring::Unlink();
    purchases_.reset();
    IAPStore::Set(nullptr);
    store_.reset();
    ServiceLinks::showConsent = nullptr;
    UMPManager::SetService(nullptr);
    // Requests still out are given up (what they carry is in files already), so stopping the
    // workers waits for no server and no name look-up.
    platform::Http::AbandonAll();
    engine::Background::Shutdown();
    platform::Http::Reopen();
    // Continuations of the last background jobs run while the world is still there.
    engine::MainThread::Drain();
    if (world_ && backend_) world_->RemoveSystem(backend_.get());
    world_.reset();
    backend_.reset();
    // What the world's end handed to the workers (a last request, a last write) ends here too, not
    // in the exit handlers once the statics it uses are gone (a request then corrupted the heap).
    engine::Files::WaitForWrites();
    platform::Http::AbandonAll();
    engine::Background::Shutdown();
    platform::Http::Reopen();
    engine::Audio::Shutdown();
    platform::Services::Reset();
}

}  // namespace jambry
