// Per-frame updates and keyed timers on nodes.
//
// Rules:
// - Entries (timers and updates alike) run in registration order (the order code is written in
//   is the order it runs, which keeps tests readable); re-arming a key keeps the entry's place.
// - Arming a key that is already armed on the same node restarts its delay (and takes the new
//   callback, interval and repeat count).
// - A one-shot timer of delay d armed at time T runs in the first frame whose time reaches T + d.
//   Time counts from the arming frame: an entry armed during this frame's scheduler pass (or
//   re-armed) is not advanced until the next frame.
// - A repeating timer runs at most once per frame (a 1/60 s check runs once per 1/30 s
//   frame; what it checks only changes once per frame anyway).
// - A paused target's entries do not advance. Nodes pause while not running, so timers armed
//   before a node enters count from its entry.
// - Unscheduling takes effect at once, also from inside a callback (its own included). A
//   rescheduled update is not called for the frames that passed while it was off.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // interval 0 and repeat 0 make a one-shot timer after `delay`.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void unscheduleAllForTarget(const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame: advances every unpaused entry by dt.
    void update(float dt);
    // Drops everything (the director's reset).
    void unscheduleAll();

    // Entries currently registered (for tests and benchmarks).
    size_t entryCount() const;

private:
    struct Entry;
    struct TargetRecord {
        bool paused = false;
        std::vector<Entry*> entries;
    };

    Entry* find(const Node* target, const std::string& key, bool update) const;
    TargetRecord& record(Node* target, bool paused);
    void remove(Entry* e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, TargetRecord> targets_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool hasDead_ = false;
};

}  // namespace eng
