// A host for tests: every bridge method present with a default answer, or missing, or scripted;
// every call recorded; the exported callbacks fired on demand from a thread of their own.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/HostMethods.h"
#include "host/HostRegistry.h"

class ScriptedHost {
public:
    struct Call {
        std::string name;
        std::string signature;
        HostArgs args;
    };

    // Registers every method of the bridge: flags answer false, texts "", the rest nothing.
    ScriptedHost();
    // Removes every method it registered.
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    // The method answers `result` from now on.
    void answer(const HostMethodId& id, HostResult result);
    // The method runs `method` (the call is still recorded).
    void script(const HostMethodId& id, HostMethod method);
    // The method is missing, as on a host app without it.
    void remove(const HostMethodId& id);

    std::vector<Call> calls() const;
    int callCount(const HostMethodId& id) const;
    void clearCalls();

    // Each fires an exported callback on a new thread and waits for that thread to end.
    void videoFinished() const;
    void connected() const;
    void cloudLoaded(int status, int saveTime, const std::string& data) const;
    void cloudSaveTime(int status, int saveTime) const;
    void cloudSaved(int status, int saveTime) const;

private:
    void install(const HostMethodId& id, HostMethod method);
    static void onOtherThread(const std::function<void(const HostCallbacks&)>& fire);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};
