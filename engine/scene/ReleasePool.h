// Deferred release: objects dropped by the graph during a frame live until the frame's end.
//
// A node removed inside a callback (its own tap handler, its own action's callback, an exit
// handler) must stay valid until that callback returns. Removal therefore hands the parent's
// reference to this pool; the director drains it after drawing, and the test kit after each step.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

// Keeps `object` alive until the next drainReleasePool().
void deferRelease(RefPtr<Ref> object);
// Releases everything deferred so far (and whatever those releases defer in turn).
void drainReleasePool();

}  // namespace eng
