/*
 * Draws the running scene into a new software renderer on each call, then copies its pixels out or
 * writes them as a PNG; without a scene or a renderer both calls give false.
 */
#include "tests/kit/Screenshot.h"

#include "engine/director/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Scene.h"

namespace kit {

namespace {

std::unique_ptr<eng::Renderer> drawRunningScene() {
    eng::Director* d = eng::Director::getInstance();
    eng::Scene* scene = d->getRunningScene();
    if (!scene) return nullptr;
    eng::Size frame = d->getFrameSize();
    auto renderer = eng::createSoftwareRenderer(int(frame.width), int(frame.height));
    if (!renderer) return nullptr;
    d->drawRunningScene(*renderer);
    return renderer;
}

}  // namespace

// With no renderer the && stops before readPixels, so `argb`, `width` and `height` keep what the
// caller passed in.
bool renderFrame(std::vector<uint32_t>& argb, int& width, int& height) {
    auto renderer = drawRunningScene();
    return renderer && renderer->readPixels(argb, width, height);
}

bool screenshot(const std::string& path) {
    auto renderer = drawRunningScene();
    return renderer && eng::writePng(*renderer, path);
}

}  // namespace kit
