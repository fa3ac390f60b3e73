/*
 * A host whose answers are set by the caller and whose calls are recorded. Construction gives each
 * listed method a default answer, which answer() or script() can then replace; both go through
 * install(), whose wrapper records the call before running the method. Asynchronous answers are
 * fired by hand, on another thread that has finished by the time the firing method returns.
 */
#include "host/ScriptedHost.h"

#include <string_view>
#include <thread>
#include <utility>

namespace {

// Chooses by return type, the part from the closing parenthesis on: "(Ljava/lang/String;)Z" gives
// false, "()Ljava/lang/String;" an empty text, and "()V" no value.
HostResult defaultAnswer(std::string_view signature) {
    if (signature.ends_with(")Z")) return false;
    if (signature.ends_with(")Ljava/lang/String;")) return std::string();
    return std::monostate();
}

}  // namespace

ScriptedHost::ScriptedHost() {
    for (const auto& id : hostmethod::all) answer(id, defaultAnswer(id.signature));
}

ScriptedHost::~ScriptedHost() {
    for (const auto& id : hostmethod::all) remove(id);
}

void ScriptedHost::install(const HostMethodId& id, HostMethod method) {
    HostRegistry::getInstance()->registerMethod(
        hostClassPath(), id.name, id.signature,
        [this, name = std::string(id.name), signature = std::string(id.signature),
         method = std::move(method)](const HostArgs& args) {
            {
                // The lock covers only the recording, so a scripted method may itself call calls()
                // or callCount() without deadlocking. The wrapper holds `this`, which is why the
                // destructor removes the methods.
                std::lock_guard lock(mutex_);
                calls_.push_back({name, signature, args});
            }
            return method(args);
        });
}

void ScriptedHost::answer(const HostMethodId& id, HostResult result) {
    install(id, [result = std::move(result)](const HostArgs&) { return result; });
}

void ScriptedHost::script(const HostMethodId& id, HostMethod method) {
    install(id, std::move(method));
}

void ScriptedHost::remove(const HostMethodId& id) {
    HostRegistry::getInstance()->removeMethod(hostClassPath(), id.name, id.signature);
}

std::vector<ScriptedHost::Call> ScriptedHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int ScriptedHost::callCount(const HostMethodId& id) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Each comparison adds 1 or 0. The recorded fields are strings, so this compares characters,
    // not pointers.
    for (const auto& c : calls_) n += c.name == id.name && c.signature == id.signature;
    return n;
}

void ScriptedHost::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void ScriptedHost::onOtherThread(const std::function<void(const HostCallbacks&)>& fire) {
    const HostCallbacks callbacks = HostRegistry::getInstance()->callbacks();
    // Joining at once makes it fine to capture by reference here and in the callers' lambdas,
    // since the locals outlive the thread. A callback must not wait for the calling thread, which
    // is blocked until it returns.
    std::thread([&] { fire(callbacks); }).join();
}

void ScriptedHost::videoFinished() const {
    onOtherThread([](const HostCallbacks& c) {
        if (c.didCompleteShowMovie) c.didCompleteShowMovie();
    });
}

void ScriptedHost::connected() const {
    onOtherThread([](const HostCallbacks& c) {
        if (c.onConnectedPlayGame) c.onConnectedPlayGame();
    });
}

void ScriptedHost::cloudLoaded(int status, int saveTime, const std::string& data) const {
    onOtherThread([&](const HostCallbacks& c) {
        // The characters belong to the caller's string and are only sure to last for the duration
        // of the callback.
        if (c.callbackCloudLoad) c.callbackCloudLoad(status, saveTime, data.c_str());
    });
}

void ScriptedHost::cloudSaveTime(int status, int saveTime) const {
    onOtherThread([&](const HostCallbacks& c) {
        if (c.callbackCloudSaveTime) c.callbackCloudSaveTime(status, saveTime);
    });
}

void ScriptedHost::cloudSaved(int status, int saveTime) const {
    onOtherThread([&](const HostCallbacks& c) {
        if (c.callbackCloudSave) c.callbackCloudSave(status, saveTime);
    });
}
