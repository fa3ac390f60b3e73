/*
 * Loads sprite sheets into one name-to-frame map and records per sheet which names it brought in.
 * Loading reads the property list, settles the texture path, fetches the texture through
 * TextureCache, and only then touches the maps, so a sheet that fails on any of these steps
 * changes nothing. Frame names are shared by all sheets: a later registration under the same name
 * replaces the earlier frame. Removal by sheet works from the recorded names.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// The numbers of a "{{x,y},{w,h}}" or "{x,y}" text, in order; false unless exactly `count`.
bool parseNumbers(const std::string& text, float* out, int count) {
    // Braces, commas and spaces only separate, so "{{1,2},{3,4}}" yields 1, 2, 3, 4; their nesting
    // is not checked. Numbers are written as they are found, so after a false return `out` may be
    // partly overwritten.
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end == p) return false;
            // Checked before the write, so a surplus number cannot run past the caller's array.
            if (found == count) return false;
            out[found++] = v;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath) {
    ValueMap root = PropertyList::readMapFromFile(plist);
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.getType() != Value::Type::Map) {
        log("SpriteFrameCache: \"%s\" is not a sprite sheet (no frames)", plist.c_str());
        return false;
    }
    std::string texPath = texturePath;
    if (texPath.empty()) {
        std::string name = root["metadata"].asValueMap().count("textureFileName")
                               ? root["metadata"].asValueMap().at("textureFileName").asString()
                               : std::string();
        if (name.empty()) {
            log("SpriteFrameCache: \"%s\" names no texture", plist.c_str());
            return false;
        }
        // The name is resolved against the sheet's folder: "main.png" named by "ui/main.plist" is
        // looked for in "ui".
        texPath = (std::filesystem::path(plist).parent_path() / name).string();
    }
    RefPtr<Texture> texture = TextureCache::getInstance()->addImage(texPath);
    if (!texture) {
        log("SpriteFrameCache: no texture \"%s\" for \"%s\"", texPath.c_str(), plist.c_str());
        return false;
    }
    // Fetched after the texture check so that a failed load leaves no empty sheet entry. On a
    // repeated load the list still holds the earlier names, so frames since dropped from the sheet
    // can still be removed with it.
    std::vector<std::string>& names = sheets_[TextureCache::normalizeKey(plist)];
    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        const ValueMap& f = value.asValueMap();
        auto text = [&f](const char* key) {
            auto it = f.find(key);
            return it == f.end() ? std::string() : it->second.asString();
        };
        float r[4], o[2] = {0, 0}, s[2];
        if (!parseNumbers(text("frame"), r, 4) || r[2] <= 0 || r[3] <= 0) {
            log("SpriteFrameCache: frame \"%s\" in \"%s\" has no valid rectangle", name.c_str(),
                plist.c_str());
            continue;
        }
        // SpriteFrame has no notion of rotation and would take the rectangle as upright.
        if (f.count("rotated") && f.at("rotated").asBool()) {
            log("SpriteFrameCache: rotated frame \"%s\" in \"%s\" is not supported", name.c_str(),
                plist.c_str());
            continue;
        }
        // The reset matters because a failed parse such as "{5}" has already stored 5 in o[0].
        if (!text("offset").empty() && !parseNumbers(text("offset"), o, 2)) o[0] = o[1] = 0;
        Size original(r[2], r[3]);
        // `s` starts uninitialised; it is read only once the parse has filled both numbers.
        if (parseNumbers(text("sourceSize"), s, 2) && s[0] > 0 && s[1] > 0) original = Size(s[0], s[1]);
        auto frame =
            SpriteFrame::createWithTexture(texture, Rect(r[0], r[1], r[2], r[3]), Vec2(o[0], o[1]), original);
        if (!frame) continue;
        frames_[name] = frame;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A null frame is ignored. The name goes into no sheet list, so this call alone does not tie
    // the frame to a sheet.
    if (frame) frames_[name] = frame;
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto frame = findSpriteFrame(name);
    if (!frame) log("SpriteFrameCache: no frame \"%s\"", name.c_str());
    return frame;
}

RefPtr<SpriteFrame> SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The name stays in its sheet's list, which is harmless: erasing an absent key later does
    // nothing.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(TextureCache::normalizeKey(plist));
    if (it == sheets_.end()) return;
    for (const auto& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
