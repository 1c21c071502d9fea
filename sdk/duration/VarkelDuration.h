#pragma once
// Named stopwatches over the SDK clock (whole seconds of this launch). Each key keeps the seconds
// accumulated so far and the clock value at which its current run began; saved families keep the
// accumulated seconds in the preferences, so a running key goes on counting across launches.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace jambry {

enum class VarkelDurationMode { MultipleKey = 1, SingleKey = 2 };

class VarkelDuration {
public:
    VarkelDuration(std::string keyData, VarkelDurationMode mode = VarkelDurationMode::MultipleKey, bool hasSave = true);
    virtual ~VarkelDuration() = default;

    virtual void OnLoadGame();
    virtual void LoadDataFromCache();
    virtual void InitStartTime();
    void InitStartTime(const std::string& key);
    virtual bool Exist(const std::string& key) const;
    virtual void ClearAll();
    virtual void Start(const std::string& key);
    virtual int End(const std::string& key);
    virtual int GetDuration(const std::string& key);
    virtual void RemoveKey(const std::string& key);
    virtual void SaveData();
    virtual void Set(const std::string& key, int value);
    virtual void SaveAllData();
    virtual void OnAppPause(bool pause);
    virtual void OnAppQuit();

    // The clock: the client's TimeCount, or the one a test sets (nullptr: the client's again).
    static float Now();
    static void SetClock(std::function<int()> clock);

    std::map<std::string, float> duration;
    std::vector<std::string> keys;
    std::map<std::string, float> dictStartTime;
    VarkelDurationMode mode;
    std::string keyData;
    std::string lastKey;
    bool hasSave;

private:
    inline static std::function<int()> clock_;
};

// The one instance of a timer family, made on first use.
template <class T>
class DurationSingleton {
public:
    static T& GetInstance() {
        auto& p = slot();
        if (!p) p = std::make_unique<T>();
        return *p;
    }
    // A fresh instance at the next use (tests).
    static void ResetInstance() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> s;
        return s;
    }
};

}  // namespace jambry
