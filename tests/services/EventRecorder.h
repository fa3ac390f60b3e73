// Records the names of custom events as they are dispatched, into a list the test owns; the
// listeners go with the recorder.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

// Keeps the name pointers and a reference to the list without copying either, so both must outlive
// the recorder. Fixtures declare the list before the recorder for that reason, as members are
// destroyed in reverse order.
class EventRecorder {
public:
    EventRecorder(std::vector<const char*> names, std::vector<std::string>& into) : names_(std::move(names)) {
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        for (const char* name : names_) {
            dispatcher->addCustomEventListener(name,
                                               [&into, name](eng::EventCustom*) { into.push_back(name); });
        }
    }
    ~EventRecorder() {
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        // Removal goes by name, so it also takes away listeners that a test added itself for one
        // of these names.
        for (const char* name : names_) dispatcher->removeCustomEventListeners(name);
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

private:
    std::vector<const char*> names_;
};

// Tells whether the name occurs anywhere in the list, regardless of order or count.
inline bool recorded(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}
