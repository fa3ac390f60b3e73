#include "engine/scene/ReleasePool.h"

#include <utility>
#include <vector>

namespace eng {
namespace {
std::vector<RefPtr<Ref>>& pool() {
    static std::vector<RefPtr<Ref>> objects;
    return objects;
}
}  // namespace

void deferRelease(RefPtr<Ref> object) {
    if (object) pool().push_back(std::move(object));
}

void drainReleasePool() {
    // Destructors may defer more objects; keep going until nothing is left.
    while (!pool().empty()) {
        std::vector<RefPtr<Ref>> batch;
        batch.swap(pool());
        batch.clear();
    }
}

}  // namespace eng
