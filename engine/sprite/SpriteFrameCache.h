// Sprite frames by name, registered from sprite sheets.
//
// Sheets are the widely used sheet property list (format 2), which the resource generator
// writes. Sheet format:
//   { "frames": { "<name>.png": { "frame": "{{x,y},{w,h}}",   rectangle in the texture, top-left origin
//                                 "offset": "{ox,oy}",        trimmed centre minus original centre, y up
//                                 "rotated": false,           rotated frames are not supported (skipped)
//                                 "sourceColorRect": "{{sx,sy},{w,h}}",  trimmed rectangle in the original
//                                 "sourceSize": "{sw,sh}" },  original size
//                 ... },
//     "metadata": { "format": 2, "textureFileName": "main.png", "size": "{W,H}" } }
// Missing offset reads as {0,0} and missing sourceSize as the frame's own size. A frame with a
// malformed rectangle is skipped with a log line; the rest of the sheet still loads.
//
// Registering a sheet again is harmless: its frames are read again (from the texture now in
// the cache) and replace the entries of the same names; frames already handed out keep working.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // `plist` and `texturePath` are resource paths (or absolute). Without a texture path the
    // sheet's textureFileName is taken beside the property list. False (logged) when the sheet
    // or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath);
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged) when no frame has that name.
    RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    // Null without a log line.
    RefPtr<SpriteFrame> findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame the sheet registered.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Frame names per sheet (normalised path), for removal.
    std::unordered_map<std::string, std::vector<std::string>> sheets_;
};

}  // namespace eng
