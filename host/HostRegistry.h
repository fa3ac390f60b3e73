// The host-method registry: where the phone's static-method lookup of the host activity stands.
//
// A host registers each method under the activity's class path, the method name and its
// signature; the bridge looks methods up by the same three keys. The registry also holds the
// exported callbacks that a host calls to answer asynchronous requests. Safe from any thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

// One argument of a host call: an integer or a text.
using HostArg = std::variant<int, std::string>;
using HostArgs = std::vector<HostArg>;
// What a host method answers: nothing (void), a flag or a text.
using HostResult = std::variant<std::monostate, bool, std::string>;
using HostMethod = std::function<HostResult(const HostArgs&)>;

// The host activity's class path, a setting of the build (ZQ_HOST_CLASS_PATH).
const char* hostClassPath();

// The exported callbacks; the bridge installs them, a host calls them from any thread.
struct HostCallbacks {
    void (*didCompleteShowMovie)() = nullptr;
    void (*onConnectedPlayGame)() = nullptr;
    void (*callbackCloudLoad)(int status, int saveTime, const char* data) = nullptr;
    void (*callbackCloudSaveTime)(int status, int saveTime) = nullptr;
    void (*callbackCloudSave)(int status, int saveTime) = nullptr;
};

class HostRegistry {
public:
    static HostRegistry* getInstance();

    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        HostMethod method);
    void removeMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    // Forgets every method (the callbacks stay).
    void clear();
    // The method, or an empty function when none is registered under the three keys.
    HostMethod find(const std::string& classPath, const std::string& name,
                    const std::string& signature) const;

    void setCallbacks(const HostCallbacks& callbacks);
    HostCallbacks callbacks() const;

private:
    HostRegistry() = default;

    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex mutex_;
    std::map<Key, HostMethod> methods_;
    HostCallbacks callbacks_;
};
