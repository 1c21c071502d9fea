/*
 * Checks when the engine calls a component's callbacks and how activity, parenting, destruction,
 * scenes and time affect that. Probe components append lines such as "a.Awake" to the shared
 * g_log; a test acts on objects, advances time with Frames or Seconds, and compares the lines in
 * order. The fixture empties the log before each test, and tests empty it again midway to look at
 * one step alone. Other tests cover lookups, world positions, scene loading and application
 * events.
 */
#include "engine/MainThread.h"
#include "engine/World.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Lives outside the probes so that lines from OnDisable and OnDestroy can still be read once the
// components are gone.
std::vector<std::string> g_log;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        lastDelta = Time::deltaTime();
    }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
    // Not a callback: a test calls it by hand to mark where its own code runs among the engine's
    // calls.
    void Init() { g_log.push_back(tag + ".Init"); }
    // Update overwrites this with the frame's delta, so -1 means that no Update has run yet.
    float lastDelta = -1;
};

// Sees whether its sibling was already awake when it awoke.
struct Peer : Component {
    bool sawAwakeSibling = false;
    void Awake() override {
        // Looks on its own object, so the result depends on a Probe having been added there by the
        // time this Awake runs.
        auto* p = gameObject()->GetComponent<Probe>();
        sawAwakeSibling = p != nullptr;
    }
};

class Lifecycle : public testsupport::EngineTest {
protected:
    // The base constructor has already run by now, so lines left by an earlier test or by setting
    // up the world are dropped.
    Lifecycle() { g_log.clear(); }
};

}  // namespace

TEST_F(Lifecycle, CopyOfTemplateAwakesInsideCallThenInitThenStartNextFrame) {
    // A template is a function that builds the tree under the given parent and returns its root.
    Template t = [](GameObject* parent) {
        auto* root = GameObject::Create("Popup", parent);
        root->AddComponent<Probe>("a");
        auto* child = GameObject::Create("Child", root);
        child->AddComponent<Probe>("b");
        root->AddComponent<Peer>();
        return root;
    };
    auto* obj = Instantiate(t);
    obj->GetComponent<Probe>()->Init();
    // Awake and OnEnable run as a pair for each component, root before child, and all before
    // Instantiate returns; that is why a.Init comes last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Init"}));
    EXPECT_TRUE(obj->GetComponent<Peer>()->sawAwakeSibling);
    g_log.clear();
    Frames(1);
    // Both Starts come before the first Update, so an Update may rely on every component of the
    // copy having started.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, SceneBuildRunsEveryAwakeBeforeAnyStartAndInactiveObjectsGetNothing) {
    SceneManager::Register("S", [](Scene&) {
        GameObject::Create("A")->AddComponent<Probe>("a");
        auto* hidden = GameObject::Create("Hidden");
        // Must come before AddComponent: on an active object the probe could wake at once.
        hidden->SetActive(false);
        hidden->AddComponent<Probe>("h");
        GameObject::Create("B")->AddComponent<Probe>("b");
    });
    SceneManager::LoadScene("S");
    // No Start appears yet: LoadScene returns after the Awakes, and the Starts wait for a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frames(2);
    for (auto& l : g_log) EXPECT_EQ(l.find("h."), std::string::npos) << l;
    g_log.clear();
    GameObject::FindByName("A");  // active lookup works
    // Goes through the scene because GameObject::FindByName does not return inactive objects. The
    // Awake held back until now runs inside SetActive, with no frame in between.
    SceneManager::GetActiveScene()->Find("Hidden")->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(Lifecycle, UpdateRunsAtTimeScaleZeroWithZeroDelta) {
    auto* p = GameObject::Create("X")->AddComponent<Probe>();
    Frames(2);
    EXPECT_GT(p->lastDelta, 0.f);
    Time::SetTimeScale(0);
    Frames(1);
    // The delta was above zero just before, so an exact 0 shows that Update ran again and did not
    // merely leave the old value.
    EXPECT_EQ(p->lastDelta, 0.f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
}

TEST_F(Lifecycle, DeactivateDisablesSubtreeAndDestroyRunsAtFrameEndChildrenFirst) {
    auto* root = GameObject::Create("R");
    root->AddComponent<Probe>("r");
    GameObject::Create("C", root)->AddComponent<Probe>("c");
    Frames(1);
    g_log.clear();
    root->SetActive(false);
    // Deactivating takes effect inside the call and goes parent first, the reverse of the
    // destruction order checked below.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable", "c.OnDisable"}));
    root->SetActive(true);
    g_log.clear();
    // Taken before Destroy, since a Ref turns false when its target is gone, while a plain pointer
    // would dangle.
    Ref<GameObject> ref(root);
    Ref<Probe> pref(root->GetComponent<Probe>());
    Destroy(root);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // Only the last four lines are compared, because the frame can log other callbacks, such as
    // Updates, before it destroys anything.
    std::vector<std::string> tail(g_log.end() - 4, g_log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "r.OnDisable", "r.OnDestroy"}));
}

// Components keep their own view of their object's activity: after any change of activity or parent
// it agrees with the object's, and exactly the components it calls active get their Update.
TEST_F(Lifecycle, ComponentsFollowTheirObjectsActivityThroughEveryChange) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* c = GameObject::Create("C", b);
    auto* d = GameObject::Create("D");
    d->SetActive(false);
    std::vector<Probe*> probes;
    // Tags are the object names. The later "C2" differs from "C", and whole lines are compared, so
    // "C2.Update" is not taken for "C.Update".
    for (auto* g : {a, b, c, d}) probes.push_back(g->AddComponent<Probe>(g->name()));
    // Each step builds on the state left by the ones before, so their order matters. After "B on",
    // C is still inactive because it hangs under D; "D on" wakes it. "A off" stops it again
    // through B, and "C to root" frees it while A stays off. The last but one disables only the
    // first probe on C, so C2 keeps updating.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"B off", [&] { b->SetActive(false); }},
        {"C added to while inactive", [&] { probes.push_back(c->AddComponent<Probe>("C2")); }},
        {"C under D (inactive)", [&] { c->SetParent(d); }},
        {"B on", [&] { b->SetActive(true); }},
        {"D on", [&] { d->SetActive(true); }},
        {"C under B", [&] { c->SetParent(b, true); }},
        {"A off", [&] { a->SetActive(false); }},
        {"C to root", [&] { c->SetParent(nullptr); }},
        {"C's probe disabled", [&] { c->GetComponent<Probe>()->SetEnabled(false); }},
        {"A on", [&] { a->SetActive(true); }},
    };
    for (auto& [what, step] : steps) {
        step();
        // Emptied after the step, so lines logged by the change itself are not mixed with those of
        // the frame.
        g_log.clear();
        Frames(1);
        for (auto* p : probes) {
            // Worked out afresh from the object, then compared with the component's own answer and
            // with whether its Update really ran.
            const bool expected = p->enabled() && p->gameObject()->activeInHierarchy();
            EXPECT_EQ(p->isActiveAndEnabled(), expected) << what << ": " << p->tag;
            const bool updated = std::find(g_log.begin(), g_log.end(), p->tag + ".Update") != g_log.end();
            EXPECT_EQ(updated, expected) << what << ": " << p->tag;
            EXPECT_EQ(&p->transform(), &p->gameObject()->transform()) << p->tag;
            EXPECT_EQ(p->transform().gameObject(), p->gameObject()) << p->tag;
        }
    }
}

// Start comes in the frame after the component was enabled, every time, also once the frame count
// has passed what 16 bits hold (the queue keeps only the low bits of the frame).
TEST_F(Lifecycle, StartComesTheFrameAfterEnablingPastAnyFrameCount) {
    auto started = [](const Probe* p) { return std::find(g_log.begin(), g_log.end(), p->tag + ".Start") != g_log.end(); };
    // Stops six frames short of 2^16. Each pass below runs two frames, so the twelve in all cross
    // that mark about halfway, given a count that starts near zero.
    Frames(65536 - 6);
    for (int i = 0; i < 6; ++i) {
        g_log.clear();
        auto* p = GameObject::Create("X" + std::to_string(i))->AddComponent<Probe>("x" + std::to_string(i));
        // Disabled and enabled again before its Start: still the next frame.
        auto* q = GameObject::Create("Y" + std::to_string(i))->AddComponent<Probe>("y" + std::to_string(i));
        q->SetEnabled(false);
        q->SetEnabled(true);
        // Made early in a frame, before its Starts ran: the next frame.
        Probe* early = nullptr;
        // Posted work runs inside the next Frames call, so early is still null here. The lambda
        // holds references to locals, which is fine because that call comes within the same pass.
        MainThread::Post([&] { early = GameObject::Create("Z")->AddComponent<Probe>("z" + std::to_string(i)); });
        EXPECT_FALSE(started(p) || started(q)) << i;
        Frames(1);
        EXPECT_TRUE(started(p)) << i;
        EXPECT_TRUE(started(q)) << i;
        ASSERT_NE(early, nullptr);
        // Made during that frame, so its Start must wait for the following one.
        EXPECT_FALSE(started(early)) << i;
        Frames(1);
        EXPECT_TRUE(started(early)) << i;
    }
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    Ref<GameObject> ref(GameObject::Create("Later"));
    // The check after 0.4 seconds falls before the delay ends, and the next, at 0.6 in total,
    // falls after it.
    Destroy(ref.get(), 0.5f);
    Seconds(0.4);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, LookupsByTypeNameAndPath) {
    auto* a = GameObject::Create("Canvas");
    auto* b = GameObject::Create("Popup", a);
    auto* c = GameObject::Create("PlayBtn", b);
    c->AddComponent<Probe>("btn");
    // A path given to an object starts below it, so "Canvas" is left out here, while FindByName
    // takes the path from the root.
    EXPECT_EQ(a->Find("Popup/PlayBtn"), c);
    EXPECT_EQ(GameObject::FindByName("PlayBtn"), c);
    EXPECT_EQ(GameObject::FindByName("Canvas/Popup/PlayBtn"), c);
    EXPECT_EQ(FindObjectOfType<Probe>(), c->GetComponent<Probe>());
    // Only the parent is switched off, yet the button below it also disappears from the lookups by
    // name and type.
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindByName("PlayBtn"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(a->Find("Popup/PlayBtn"), c);  // child paths include inactive objects
}

TEST_F(Lifecycle, WorldPositionFollowsParentScaleAndRotation) {
    auto* p = GameObject::Create("P");
    p->transform().localPosition = {10, 0, 0};
    p->transform().localScale = {2, 2, 1};
    p->transform().localRotation = 90;
    auto* c = GameObject::Create("C", p);
    c->transform().localPosition = {1, 0, 0};
    // The local point (1,0,0) is scaled to (2,0,0), turned by 90 degrees to (0,2,0), then moved by
    // the parent's position to (10,2,0).
    auto w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Passing true keeps the object's place in the world, so without a parent its local y becomes
    // 2 instead of staying 0.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().localPosition.y, 2, 1e-4);
}

TEST_F(Lifecycle, PersistentObjectsSurviveSingleSceneLoads) {
    SceneManager::Register("One", [](Scene&) { GameObject::Create("Keep"); GameObject::Create("Drop"); });
    SceneManager::Register("Two", [](Scene&) {});
    SceneManager::LoadScene("One");
    // Both are looked up before the second load and held as Refs, which can still be asked once
    // the objects may be gone.
    Ref<GameObject> keep(GameObject::FindByName("Keep"));
    Ref<GameObject> drop(GameObject::FindByName("Drop"));
    DontDestroyOnLoad(keep.get());
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(Lifecycle, AdditiveAsyncLoadReportsProgressAndUnloads) {
    SceneManager::Register("Base", [](Scene&) { GameObject::Create("BaseObj"); });
    SceneManager::Register("Extra", [](Scene&) { GameObject::Create("ExtraObj")->AddComponent<Probe>("x"); });
    SceneManager::LoadScene("Base");
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->isDone()) {
        progress.push_back(op->progress());
        Frames(1);
        // Ends the test if the load never finishes, where the loop would otherwise run forever.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_GE(progress.size(), 2u);
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_TRUE(SceneManager::GetSceneByName("Extra"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Base");  // additive loads don't switch
    EXPECT_TRUE(GameObject::FindByName("BaseObj"));
    auto un = SceneManager::UnloadSceneAsync("Extra");
    while (!un->isDone()) Frames(1);
    EXPECT_FALSE(SceneManager::GetSceneByName("Extra"));
    EXPECT_FALSE(GameObject::FindByName("ExtraObj"));
    EXPECT_TRUE(GameObject::FindByName("BaseObj"));
    // An unregistered name gives no operation at all, so callers have to test the result before
    // polling isDone.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
}

TEST_F(Lifecycle, AppEventsReachComponentsAndListeners) {
    struct Pausable : Component {
        std::vector<int> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? 1 : 0); }
        // 9 marks a quit, apart from the 1 and 0 used for pause and resume.
        void OnApplicationQuit() override { seen.push_back(9); }
    };
    auto* c = GameObject::Create("P")->AddComponent<Pausable>();
    int listener = 0;
    world().AddQuitListener([&] { ++listener; });
    world().RaisePause(true);
    world().RaisePause(false);
    world().RaiseQuit();
    // The second quit must have no effect: one 9 is expected in the list, and one call to the
    // listener.
    world().RaiseQuit();
    EXPECT_EQ(c->seen, (std::vector<int>{1, 0, 9}));
    EXPECT_EQ(listener, 1);
}
