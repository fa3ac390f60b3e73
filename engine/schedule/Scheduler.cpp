/*
 * Advances keyed timers and per-frame update calls of nodes, one frame for each accepted update()
 * call. entries_ owns the entries and fixes their run order, while targets_ groups raw pointers to
 * the live ones by node and holds the pause flag they share. remove() only marks an entry dead and
 * unlinks it from its node, so indices into entries_ stay valid during a pass; compact() frees the
 * dead ones once the pass is over.
 */
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
// Frame times add up in float steps of 1/30 s; a due time within this margin counts as reached.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

// `record` points into targets_, whose elements stay put when the map rehashes; it is null once
// the entry is dead.
struct Scheduler::Entry {
    Node* target = nullptr;
    TargetRecord* record = nullptr;
    std::string key;
    Callback callback;
    bool isUpdate = false;
    bool dead = false;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    bool waitingDelay = true;  // the first run waits for `delay`, later ones for `interval`
    unsigned remaining = 0;    // runs left after the next one
    // The frame whose pass must skip this entry; 0 matches no pass, since frame_ is raised before
    // the first one.
    uint64_t armedFrame = 0;
};

// Defined here because destroying entries_ needs the complete Entry type, which the header only
// declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// `paused` counts only when the node has no record yet; later entries share the flag already
// there, which vanishes with the node's last entry.
Scheduler::TargetRecord& Scheduler::record(Node* target, bool paused) {
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    return it->second;
}

// Finds live entries only, as remove() unlinks dead ones; for an update entry the key is ignored.
Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool update) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Entry* e : it->second.entries)
        if (e->isUpdate == update && (update || e->key == key)) return e;
    return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) {
        log("schedule: empty callback for key %s ignored", key.c_str());
        return;
    }
    if (interval < 0 || delay < 0) {
        log("schedule: negative time for key %s ignored", key.c_str());
        return;
    }
    Entry* e = find(target, key, false);
    if (!e) {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
        e->target = target;
        e->key = key;
        e->record = &record(target, paused);
        e->record->entries.push_back(e);
    }
    // A one-shot waits for its delay even when that is 0. For other timers a zero delay means the
    // first run waits a full interval: interval 0.5 with delay 2 runs at 2, 2.5 and 3, but with
    // delay 0 at 0.5 and 1.
    bool oneShot = interval == 0 && repeat == 0;
    e->callback = std::move(callback);
    e->interval = interval;
    e->delay = delay;
    e->elapsed = 0;
    e->waitingDelay = oneShot || delay > 0;
    // Repeat 2 gives three runs in all.
    e->remaining = repeat;
    e->armedFrame = updating_ ? frame_ : 0;
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Entry* e = find(target, key, false)) remove(e);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target || find(target, {}, true)) return;
    entries_.push_back(std::make_unique<Entry>());
    Entry* e = entries_.back().get();
    e->target = target;
    e->isUpdate = true;
    e->record = &record(target, paused);
    e->record->entries.push_back(e);
    e->armedFrame = updating_ ? frame_ : 0;
}

void Scheduler::unscheduleUpdate(const Node* target) {
    if (Entry* e = find(target, {}, true)) remove(e);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return find(target, {}, true) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Copied because remove() edits the node's list and erases its record along with the last
    // entry.
    std::vector<Entry*> all = it->second.entries;
    for (Entry* e : all) remove(e);
}

void Scheduler::pauseTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::remove(Entry* e) {
    if (e->dead) return;
    e->dead = true;
    e->callback = nullptr;
    auto it = targets_.find(e->target);
    if (it != targets_.end()) {
        auto& list = it->second.entries;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty()) targets_.erase(it);
    }
    e->record = nullptr;
    // The dead entry is skipped from now on and dropped at the end of the next frame: compacting
    // here would walk every entry once per node when a large tree is cleaned up.
    hasDead_ = true;
}

void Scheduler::compact() {
    if (!hasDead_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    hasDead_ = false;
}

void Scheduler::update(float dt) {
    if (updating_) {
        log("Scheduler::update: nested call ignored");
        return;
    }
    ++frame_;
    updating_ = true;
    // Entries added by callbacks are appended and wait for the next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        // The dead test comes first, because a dead entry's record is null.
        if (e->dead || e->armedFrame == frame_ || e->record->paused) continue;
        // Holds the node through its callback, which may drop the other references to it.
        RefPtr<Node> keep(e->target);
        if (e->isUpdate) {
            e->target->update(dt);
            continue;
        }
        e->elapsed += dt;
        double due = e->waitingDelay ? e->delay : e->interval;
        if (e->elapsed + kTimeEpsilon < due) continue;
        double passed = e->elapsed;
        // The excess carries over: with interval 0.05 and frames of 1/30 s, the run in the second
        // frame leaves about 0.017, so the third frame reaches 0.05 and runs again.
        e->elapsed -= due;
        if (e->elapsed >= e->interval) e->elapsed = 0;  // at most one run per frame
        e->waitingDelay = false;
        Callback run;
        if (e->remaining == 0) {
            // Moved out first, since remove() clears e->callback.
            run = std::move(e->callback);
            remove(e);  // a callback re-arming its own key starts a fresh entry
        } else {
            if (e->remaining != kRepeatForever) --e->remaining;
            run = e->callback;  // the callback may re-arm its key and so replace e->callback
        }
        run(static_cast<float>(passed));
    }
    updating_ = false;
    compact();
}

void Scheduler::unscheduleAll() {
    entries_.clear();
    targets_.clear();
    hasDead_ = false;
}

size_t Scheduler::entryCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

}  // namespace eng
