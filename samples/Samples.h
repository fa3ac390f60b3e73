// Engine samples: one small scene per drawing facility, built from the game's generated
// resources. They show the engine working (the program `zq4_samples NAME` runs one) and the
// sample tests render each of them headless.
//
// Every sample expects the design resolution to be set (576 x 1024 fixed width, or any other)
// and lays itself out from the visible size and origin.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace samples {

// "demo", "sprites", "nineslice", "progress", "clipping", "rendertarget", "particles", "labels",
// "widgets".
const std::vector<std::string>& sampleNames();
// Null (logged) for an unknown name.
eng::RefPtr<eng::Scene> createSample(const std::string& name);

// Registers the sheets the samples use (harmless to repeat).
void loadSampleSheets();

// One per facility.
eng::RefPtr<eng::Scene> createDemoSample();
eng::RefPtr<eng::Scene> createSpritesSample();
eng::RefPtr<eng::Scene> createNineSliceSample();
eng::RefPtr<eng::Scene> createProgressSample();
eng::RefPtr<eng::Scene> createClippingSample();
eng::RefPtr<eng::Scene> createRenderTargetSample();
eng::RefPtr<eng::Scene> createParticlesSample();
eng::RefPtr<eng::Scene> createLabelsSample();
eng::RefPtr<eng::Scene> createWidgetsSample();

}  // namespace samples
