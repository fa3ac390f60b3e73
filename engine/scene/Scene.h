// The root of a tree the director runs. Its content size is the design window size.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

}  // namespace eng
