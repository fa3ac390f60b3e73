// A temporary resource root with a tiny sprite sheet made at test time, and a software
// renderer to draw it with. Restores the search paths and empties the caches afterwards.
//
// sheet.png is 8 x 4: columns 0-3 red, 4-7 blue. sheet.plist holds
//   "red.png"  frame {{0,0},{4,4}}, untrimmed;
//   "blue.png" frame {{4,0},{4,4}}, trimmed from an 8 x 8 original, offset {2,-2}
//              (so it sits in the original's bottom-right quarter).
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine/RenderPixels.h"
#include "tests/kit/TempDir.h"

namespace testutil {

inline const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict>
      <key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{4,4}}</string>
      <key>sourceSize</key><string>{4,4}</string></dict>
    <key>blue.png</key><dict>
      <key>frame</key><string>{{4,0},{4,4}}</string><key>offset</key><string>{2,-2}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{4,4},{4,4}}</string>
      <key>sourceSize</key><string>{8,8}</string></dict>
    <key>broken.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string><key>size</key><string>{8,4}</string></dict>
</dict></plist>
)";

struct SheetRoot {
    kit::TempDir dir;
    std::vector<std::string> oldPaths = eng::FileUtils::getInstance()->getSearchPaths();

    SheetRoot() {
        std::filesystem::create_directories(dir.path() + "images");
        eng::writePng(
            makePixels(8, 4, [](int x, int) { return x < 4 ? argb(255, 255, 0, 0) : argb(255, 0, 0, 255); }),
            8, 4, dir.path() + "images/sheet.png");
        eng::FileUtils::getInstance()->writeStringToFile(kSheetPlist, dir.path() + "images/sheet.plist");
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
        clearCaches();
    }
    ~SheetRoot() {
        clearCaches();
        eng::FileUtils::getInstance()->setSearchPaths(oldPaths);
    }
    static void clearCaches() {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    // Writes a small PNG into the root and returns its full path.
    std::string writeImage(const std::string& rel, const std::vector<uint32_t>& px, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(dir.path() + rel).parent_path());
        eng::writePng(px, w, h, dir.path() + rel);
        return dir.path() + rel;
    }
};

// A w x h software renderer showing design (0,0)-(w,h), cleared black.
inline std::unique_ptr<eng::Renderer> blackRenderer(int w, int h) {
    auto r = eng::createSoftwareRenderer(w, h);
    r->setView({0, 0, float(w), float(h)});
    r->clear({0, 0, 0, 255});
    return r;
}

}  // namespace testutil
