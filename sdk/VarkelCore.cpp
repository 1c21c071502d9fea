/*
 * Keeps a single client alive across scene changes. A real client claims the shared reference in
 * Awake, replacing a decoy if one got there first, and then runs the base class's start-up step.
 * Code that asks through Instance before any client exists gets a decoy and an error in the log,
 * so it receives an object and not null.
 */
#include "sdk/VarkelCore.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sdk/wire/WireFormatters.h"

namespace jambry {

void VarkelCore::Initialize() { WireFormatters::Register(); }

void VarkelCore::Awake() {
    VarkelCore* existing = instance.get();
    if (!existing) {
        instance = engine::Ref<VarkelCore>(this);
        engine::DontDestroyOnLoad(gameObject());
    } else if (existing->isDecoy) {
        engine::Destroy(existing->gameObject());
        instance = engine::Ref<VarkelCore>(this);
        if (VarkelClientCore::GetInstance() == existing) VarkelClientCore::SetInstance(nullptr);
        engine::DontDestroyOnLoad(gameObject());
    } else {
        // The client already in place wins. The early return keeps this one from reaching
        // BaseAwake, so it does not set itself up a second time.
        duplicate_ = true;
        inert_ = true;
        engine::Destroy(gameObject());
        return;
    }
    if (!isDecoy) {
        SetRequestContentType(RequestContentType::MessagePack);
        BaseAwake();
    }
}

VarkelCore* VarkelCore::Instance() {
    if (auto* v = instance.get()) return v;
    engine::Log::Error("Varkel is NOT set up!!! Please drag VarkelObject to the scene and fill in appId");
    auto* go = engine::GameObject::Create("Varkel Decoy");
    auto* core = go->AddComponent<VarkelCore>();
    instance = engine::Ref<VarkelCore>(core);
    core->isDecoy = true;
    return core;
}

}  // namespace jambry
