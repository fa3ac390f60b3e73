/*
 * Keeps one program-wide set of model hooks, which setModelLink replaces whole and modelLink
 * reads.
 */
#include "services/ModelLink.h"

#include <utility>

namespace {
ModelLink& installed() {
    static ModelLink link;
    return link;
}
}  // namespace

void setModelLink(ModelLink link) {
    installed() = std::move(link);
}

const ModelLink& modelLink() {
    return installed();
}
