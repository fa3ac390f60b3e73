// The story player: shows a story file page by page over a dimmed, tinted backdrop.
//
// Story file: a property list whose "scenario" array holds the pages in order. Every page key
// is optional; for the keys that show something, an absent key keeps what the previous page
// showed, an empty string removes it and a value replaces it. "voice" plays "voice/<value>";
// "color_r/g/b" (all three) replace the tint; "text", "name", "r_/l_balloon", "r_/l_chara",
// "r_/l_look", "r_/l_emotion" show their elements; "r_/l_shade" 1 greys a character or look that
// the same page replaces. Left-side sprites are mirrored.
//
// Damaged files: a file without pages ends at start(); a page that is not a dictionary is
// logged and passed over; a value of the wrong type (a number for a text, a text for a colour)
// counts as absent; a voice or image name that is absolute or holds ".." is refused; a sprite
// frame the sheets lack leaves that element empty. Each is logged.
//
// Callers: construct, init(), loadFile(path), add under tag::StorySlot, start(), setCallBack(fn).
// The end callback runs once, when the story ends or is skipped.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"
#include "screens/common/ScreenFrame.h"

class Scenario : public eng::LayerColor {
public:
    bool init() override;

    void loadFile(const std::string& path);
    void start() { story(); }
    void setCallBack(std::function<void()> fn) { callback = std::move(fn); }
    // One step: shows the page at the page index, or ends the story after the last one.
    void story();
    void onExit() override;

    int getPageIndex() const { return pageIndex; }
    eng::Layer* getContentLayer() const { return contentLayer; }

    // Tags (and z-orders) of the elements on the content layer.
    enum Tag {
        kTint = 0,
        kBackdrop = 1,
        kUpperBand = 2,
        kContent = 3,
        kRightChara = 4,
        kLeftChara = 5,
        kRightBalloon = 6,
        kLeftBalloon = 7,
        kRightEmotion = 8,
        kLeftEmotion = 9,
        kLeftLook = 10,
        kRightLook = 11,
        kLowerPanel = 13,
        kText = 14,
        kName = 15,
        kSkip = 16,
        kNext = 17,
    };

private:
    void buildFrame();
    void skip();
    void end(int pageCount);
    void showPage(const eng::ValueMap& page);
    void showTint(const eng::ValueMap& page);
    void showText(const std::string& value);
    void showName(const std::string& value);
    void showBalloon(const std::string& value, bool right);
    // A character, look or emotion sprite on one side; `shade` greys it.
    void showFigure(const std::string& frame, int tag, bool right, bool shade);
    // Removes the element at `tag`; true when the page gives a non-empty value to show instead.
    // An image name (`image`) that would leave its folder is refused, like an absent key.
    bool replace(const eng::ValueMap& page, const char* key, int tag, std::string& value, bool image);
    // The "scenario" array, empty when the file has none.
    const eng::ValueVector& pages() const;
    int pageCount() const;

    std::function<void()> callback;
    eng::ValueMap storyData;
    int pageIndex = 0;
    ScreenFrame screen;                  // read once in init
    eng::Layer* contentLayer = nullptr;  // owned as a child
};
