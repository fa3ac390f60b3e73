/*
 * Keeps the host's methods in a map keyed by class path, name and signature, next to one set of
 * callbacks. A host fills the map, callers look methods up in it, and answers travel back through
 * the callbacks. One mutex guards both, and lookups hand out copies, so functions run without the
 * lock and may use the registry themselves.
 */
#include "host/HostRegistry.h"

#include <utility>

#ifndef ZQ_HOST_CLASS_PATH
#define ZQ_HOST_CLASS_PATH "zq4/app/HostActivity"
#endif

const char* hostClassPath() {
    return ZQ_HOST_CLASS_PATH;
}

HostRegistry* HostRegistry::getInstance() {
    // Never deleted, so threads and static destructors may still use it at exit.
    static HostRegistry* instance = new HostRegistry();
    return instance;
}

void HostRegistry::registerMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature, HostMethod method) {
    std::lock_guard lock(mutex_);
    // Registering the same three keys again replaces the earlier method.
    methods_[{classPath, name, signature}] = std::move(method);
}

void HostRegistry::removeMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature) {
    std::lock_guard lock(mutex_);
    methods_.erase({classPath, name, signature});
}

void HostRegistry::clear() {
    std::lock_guard lock(mutex_);
    methods_.clear();
}

HostMethod HostRegistry::find(const std::string& classPath, const std::string& name,
                              const std::string& signature) const {
    std::lock_guard lock(mutex_);
    auto it = methods_.find({classPath, name, signature});
    return it == methods_.end() ? HostMethod() : it->second;
}

void HostRegistry::setCallbacks(const HostCallbacks& callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_ = callbacks;
}

HostCallbacks HostRegistry::callbacks() const {
    std::lock_guard lock(mutex_);
    return callbacks_;
}
