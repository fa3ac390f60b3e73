// The visible frame in the terms every screen lays itself out in, read from the director and
// the host bridge when a screen is built.
#pragma once

#include "engine/base/Geometry.h"

// The short names are the layout terms the screens' positions are written in.
struct ScreenFrame {
    float W = 0, H = 0;    // visible width and height, in design pixels
    float ox = 0, oy = 0;  // visible origin
    float cx = 0, cy = 0;  // visible centre: W / 2 + ox, H / 2 + oy
    float u = 0;           // the host's vertical UI offset (0 on the desktop)
    float top = 0;         // H + oy + u: the top edge the header rows hang from

    // The frame of the current design resolution.
    static ScreenFrame current();
    eng::Vec2 centre() const { return {cx, cy}; }
};
