// The base of the two self-closing windows (the achievement window and the settings overlay):
// a dimmed full-screen colour layer that takes every touch while open, a tiled backdrop and a
// content layer holding a framed window "win" with a pop-in close button.
//
// The back key (on release), a touch that ends outside "win" and the close button all call
// close(), which runs once: the click, then the content squashes away and the overlay removes
// itself 0.3 s later. While it closes, touches pass through to the scene below.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "screens/common/ScreenFrame.h"

class Overlay : public eng::LayerColor {
public:
    // Closes the overlay once; later calls do nothing.
    void close();
    bool isOpen() const { return openFlg; }
    eng::Layer* getContentLayer() const { return content.get(); }

    static constexpr uint8_t kDimOpacity = 150;
    static constexpr int kContentTag = 1;
    static constexpr int kCloseMenuZ = 10000;

protected:
    // The colour layer, the view name sent to analytics, the content layer, the back-key and touch
    // listeners, the backdrop and the frame of `size` on the centre of the visible area with its
    // close button at `closeAt`. False when the colour layer cannot be made.
    bool initOverlay(const std::string& viewName, const eng::Size& size, const eng::Vec2& closeAt);
    // What a closing window gives back before its content squashes (listeners of its own).
    virtual void onClose() {}

    ScreenFrame screen;  // read once in init

private:
    void addFrame(const eng::Size& size, const eng::Vec2& closeAt);
    void touchEnded(const eng::Vec2& location);

    eng::RefPtr<eng::Layer> content;
    bool openFlg = true;
};
