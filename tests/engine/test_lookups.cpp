// Lookups by type against a plain scan (in the world and among an object's components), the main camera as objects come and go, the frame phases a
// component class overrides, and the order of callbacks when a world with routines ends.
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "tests/support/EngineFixture.h"

#include <array>
#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Marker {
    virtual ~Marker() = default;
};
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
struct Marked : Component, Marker {};

// Every component ever made here, in creation order: the scan the lookups must agree with.
std::vector<Ref<Component>> g_made;

template <class T>
std::vector<T*> Scan(bool includeInactive) {
    std::vector<T*> out;
    for (auto& r : g_made) {
        Component* c = r.get();
        if (!c || c->destroyRequested() || !c->gameObject()->scene()->isLoaded()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
void ExpectAgrees(const std::string& when) {
    for (bool inactive : {false, true}) {
        EXPECT_EQ(FindObjectsOfType<T>(inactive), Scan<T>(inactive)) << when << " (inactive " << inactive << ")";
        auto all = Scan<T>(inactive);
        EXPECT_EQ(FindObjectOfType<T>(inactive), all.empty() ? nullptr : all.front()) << when;
    }
}

void ExpectAllAgree(const std::string& when) {
    ExpectAgrees<Component>(when);
    ExpectAgrees<Base>(when);
    ExpectAgrees<Derived>(when);
    ExpectAgrees<Other>(when);
    ExpectAgrees<Marker>(when);
}

// Many classes, so that an object's look-ups by type pass over more classes than are remembered at
// once: each is a Base, a Derived, an Other or a Marked.
template <int N>
struct Tagged : std::conditional_t<N % 4 == 0, Base, std::conditional_t<N % 4 == 1, Derived,
                                                  std::conditional_t<N % 4 == 2, Other, Marked>>> {};
constexpr int kTagged = 40;
template <int... N>
constexpr auto Adders(std::integer_sequence<int, N...>) {
    return std::array<Component* (*)(GameObject*), sizeof...(N)>{
        +[](GameObject* g) -> Component* { return g->AddComponent<Tagged<N>>(); }...};
}
constexpr auto kAdders = Adders(std::make_integer_sequence<int, kTagged>{});

// An object's first component that is a T, and all of them, by dynamic_cast.
template <class T>
void ExpectComponentsAgree(const GameObject* g) {
    std::vector<T*> all;
    for (auto& c : g->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) all.push_back(t);
    EXPECT_EQ(g->GetComponents<T>(), all) << typeid(T).name() << " on " << g->name();
    EXPECT_EQ(g->GetComponent<T>(), all.empty() ? nullptr : all.front()) << typeid(T).name() << " on " << g->name();
}

// Random changes of the scene: made, (de)activated, enabled, reparented, destroyed now or later.
class Shaker {
public:
    explicit Shaker(unsigned seed) : rng_(seed) {}

    std::string Step() {
        std::vector<GameObject*> live;
        for (auto& o : objects_)
            if (o && !o->destroyRequested()) live.push_back(o.get());
        const int op = live.empty() ? 0 : Pick(9);
        GameObject* g = live.empty() ? nullptr : live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
        switch (op) {
            case 0:
            case 1: {
                GameObject* parent = g && Pick(2) ? g : nullptr;
                auto* made = GameObject::Create("o" + std::to_string(objects_.size()), parent);
                objects_.emplace_back(made);
                Add(made);
                if (Pick(2)) Add(made);
                return "create";
            }
            case 2: g->SetActive(!g->activeSelf()); return "toggle active";
            case 3:
                if (!g->components().empty()) {
                    auto& c = g->components()[static_cast<size_t>(Pick(static_cast<int>(g->components().size())))];
                    c->SetEnabled(!c->enabled());
                }
                return "toggle enabled";
            case 4: Add(g); return "add component";
            case 5: Destroy(g); return "destroy at frame end";
            case 6:
                if (!World::Current().inFrame()) DestroyImmediate(g);
                return "destroy now";
            case 7:
                if (!g->components().empty()) Destroy(g->components().front().get());
                return "destroy component";
            default: {
                GameObject* to = live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
                g->SetParent(to == g || to->IsChildOf(g) ? nullptr : to);
                return "reparent";
            }
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    void Add(GameObject* g) {
        Component* c = nullptr;
        switch (Pick(4)) {
            case 0: c = g->AddComponent<Base>(); break;
            case 1: c = g->AddComponent<Derived>(); break;
            case 2: c = g->AddComponent<Other>(); break;
            default: c = g->AddComponent<Marked>(); break;
        }
        g_made.emplace_back(c);
    }

    std::mt19937 rng_;
    std::vector<Ref<GameObject>> objects_;
};

// Shakes the scene from inside the frame, checking the lookups after each change.
struct ShakeInFrame : Component {
    Shaker* shaker = nullptr;
    void Update() override {
        for (int i = 0; i < 5; ++i) ExpectAllAgree("in a frame after " + shaker->Step());
    }
};

class Lookups : public testsupport::EngineTest {
protected:
    Lookups() { g_made.clear(); }
    ~Lookups() override { g_made.clear(); }
};

TEST_F(Lookups, ByTypeAgreesWithAScanThroughEveryKindOfChange) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Shaker shaker(seed);
        for (int i = 0; i < 300; ++i) {
            const std::string what = shaker.Step();
            ExpectAllAgree("after " + what);
            if (i % 25 == 0) Frames(1);
        }
        auto* host = GameObject::Create("Host");
        auto* shake = host->AddComponent<ShakeInFrame>();
        shake->shaker = &shaker;
        g_made.emplace_back(shake);
        Frames(12);  // Start, then the shaking Updates
        DestroyImmediate(host);
        Frames(1);
        ExpectAllAgree("after the frame's destroys");
    }
    // Many destroyed at once are renumbered away without losing a live one.
    ExpectAllAgree("at the end");
}

// Lookups of new types and new components while a walk over another type goes on.
struct Fresh1 : Component {};
struct Fresh2 : Component {};
struct Fresh3 : Component {};
TEST_F(Lookups, AnObjectsComponentsByTypeAgreeWithACastOverManyClasses) {
    std::mt19937 rng(11);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        GameObject* g = GameObject::Create("g" + std::to_string(i));
        const int n = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k) kAdders[rng() % kTagged](g);
        objects.push_back(g);
    }
    Destroy(objects[3]->components()[0].get());  // asked to go, still listed until the frame ends
    for (int round = 0; round < 3; ++round)
        for (GameObject* g : objects) {
            ExpectComponentsAgree<Component>(g);
            ExpectComponentsAgree<Base>(g);
            ExpectComponentsAgree<Derived>(g);
            ExpectComponentsAgree<Other>(g);
            ExpectComponentsAgree<Marker>(g);
            ExpectComponentsAgree<Tagged<5>>(g);
            ExpectComponentsAgree<Tagged<38>>(g);
        }
}

TEST_F(Lookups, AWalkSurvivesLookupsAndAdditionsInsideIt) {
    for (int i = 0; i < 3; ++i) g_made.emplace_back(GameObject::Create("B" + std::to_string(i))->AddComponent<Base>());
    int seen = 0;
    world().ForEachObjectOfType<Base>([&](Base* b) {
        ++seen;
        EXPECT_EQ(FindObjectOfType<Fresh1>(), nullptr);
        EXPECT_EQ(FindObjectOfType<Fresh2>(), nullptr);
        EXPECT_EQ(FindObjectOfType<Fresh3>(), nullptr);
        g_made.emplace_back(b->gameObject()->AddComponent<Derived>());
        return seen < 10;
    });
    EXPECT_EQ(seen, 3);  // the ones there were when it began
    ExpectAllAgree("after the walk");
}

// A class's lists are remembered once it has been seen: a list made after that must still get the
// class's new components.
TEST_F(Lookups, AListMadeAfterAClassWasSeenGetsItsNewComponents) {
    g_made.emplace_back(GameObject::Create("a")->AddComponent<Derived>());
    ExpectAgrees<Base>("the first list");
    g_made.emplace_back(GameObject::Create("b")->AddComponent<Derived>());  // Derived seen with one list
    ExpectAgrees<Derived>("a list made after");
    ExpectAgrees<Marker>("another");
    g_made.emplace_back(GameObject::Create("c")->AddComponent<Derived>());
    g_made.emplace_back(GameObject::Create("d")->AddComponent<Marked>());
    ExpectAllAgree("components of both classes added after every list");
}

TEST_F(Lookups, LookupsSkipUnloadedScenes) {
    SceneManager::Register("Extra", [](Scene&) { g_made.emplace_back(GameObject::Create("X")->AddComponent<Other>()); });
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    ExpectAgrees<Other>("loaded");
    ASSERT_EQ(FindObjectsOfType<Other>().size(), 1u);
    SceneManager::UnloadSceneAsync("Extra");
    Frames(5);
    EXPECT_EQ(FindObjectOfType<Other>(true), nullptr);
}

TEST_F(Lookups, MainCameraFollowsItsObjectAndComponent) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), a);  // the first one made again
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    Destroy(b->gameObject());
    EXPECT_EQ(Camera::main(), b);  // until the frame ends
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);  // a is disabled
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    a->transform().localPosition = {3, 0, 0};  // moving it keeps it the main one, at its new place
    EXPECT_EQ(Camera::main(), a);
    EXPECT_FLOAT_EQ(Camera::ScreenToWorld(Camera::WorldToScreen({3, 0, 0})).x, 3.f);
    DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    auto* c = GameObject::Create("C")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), c);
}

// Which callbacks of a class the frame loop calls.
std::vector<std::string> g_calls;
struct UpdatesOnly : Component {
    void Update() override { g_calls.push_back("UpdatesOnly.Update"); }
};
struct InheritsUpdate : UpdatesOnly {};
struct LateOnly : Component {
    void LateUpdate() override { g_calls.push_back("LateOnly.LateUpdate"); }
};
struct FixedOnly : Component {
    void FixedUpdate() override { g_calls.push_back("FixedOnly.FixedUpdate"); }
};
class PrivateUpdate : public Component {
    void Update() override { g_calls.push_back("PrivateUpdate.Update"); }
};
struct Nothing : Component {};
struct Overloads : Component {
    void Update() override { g_calls.push_back("Overloads.Update"); }
    void Update(int) {}
};

TEST_F(Lookups, TheFrameCallsTheCallbacksAClassOverrides) {
    g_calls.clear();
    struct Case {
        unsigned phases;
        unsigned expected;
    };
    const Case cases[] = {
        {Component::PhasesOf<Nothing>(), 0},
        {Component::PhasesOf<UpdatesOnly>(), Component::kUpdate},
        {Component::PhasesOf<InheritsUpdate>(), Component::kUpdate},
        {Component::PhasesOf<LateOnly>(), Component::kLateUpdate},
        {Component::PhasesOf<FixedOnly>(), Component::kFixedUpdate},
        {Component::PhasesOf<PrivateUpdate>(), Component::kUpdate},
        {Component::PhasesOf<Overloads>(), Component::kUpdate},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].phases, cases[i].expected) << "case " << i;

    auto* g = GameObject::Create("G");
    g->AddComponent<Nothing>();
    g->AddComponent<InheritsUpdate>();
    g->AddComponent<PrivateUpdate>();
    g->AddComponent<LateOnly>();
    g->AddComponent<FixedOnly>();
    Frames(1);  // Starts
    g_calls.clear();
    world().Frame(0.02);  // one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"FixedOnly.FixedUpdate", "UpdatesOnly.Update", "PrivateUpdate.Update",
                                                 "LateOnly.LateUpdate"}));
}

// The order of callbacks as a world with routines ends: roots from the last, children first, the
// persistent scene last.
std::vector<std::string> g_ends;
Routine Forever() {
    for (;;) co_await NextFrame();
}
struct Ender : Component {
    std::string tag;
    explicit Ender(std::string t) : tag(std::move(t)) {}
    void Start() override { StartRoutine(Forever()); }
    void OnDisable() override { g_ends.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_ends.push_back(tag + ".OnDestroy"); }
};

TEST_F(Lookups, AWorldEndsWithTheSameCallbackOrder) {
    g_ends.clear();
    auto* r1 = GameObject::Create("R1");
    r1->AddComponent<Ender>("r1a");
    r1->AddComponent<Ender>("r1b");
    auto* c1 = GameObject::Create("C1", r1);
    c1->AddComponent<Ender>("c1");
    GameObject::Create("C2", r1)->AddComponent<Ender>("c2");
    GameObject::Create("G1", c1)->AddComponent<Ender>("g1");
    auto* r2 = GameObject::Create("R2");
    r2->AddComponent<Ender>("r2");
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Ender>("kept");
    DontDestroyOnLoad(kept);
    Frames(2);
    EXPECT_EQ(world().runningRoutines(), 7);
    world_.reset();
    EXPECT_EQ(g_ends, (std::vector<std::string>{
                          "r2.OnDisable",  "r2.OnDestroy",  "g1.OnDisable",  "g1.OnDestroy",  "c1.OnDisable",
                          "c1.OnDestroy",  "c2.OnDisable",  "c2.OnDestroy",  "r1a.OnDisable", "r1a.OnDestroy",
                          "r1b.OnDisable", "r1b.OnDestroy", "kept.OnDisable", "kept.OnDestroy",
                      }));
}

}  // namespace
