#pragma once
// The concrete SDK client: its login record (platform 1), MessagePack for login and event pages,
// and the single instance (a decoy stands in when code asks before the real client exists).
#include "sdk/VarkelClientCore.h"

namespace jambry {

class VarkelCore : public VarkelClientCore {
public:
    LoginInfo GetLoginInfo(const std::string& appId) override { return LoginInfo(appId, 1); }
    using VarkelClientCore::GetLoginInfo;

    // The start-up step: takes the single instance (replacing a decoy) or destroys its own object.
    void Awake() override;

    // The client; a decoy object "Varkel Decoy" when there is none.
    static VarkelCore* Instance();
    static VarkelCore* ExistingInstance() { return instance.get(); }
    // Registers the MessagePack formatters once per run.
    static void Initialize();

    bool isDecoy = false;
    bool destroyedAsDuplicate() const { return duplicate_; }

    static void ResetInstance() { instance.reset(); }

private:
    inline static engine::Ref<VarkelCore> instance;
    bool duplicate_ = false;
};

}  // namespace jambry
