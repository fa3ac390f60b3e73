/*
 * Takes a snapshot of the director's visible area and the host's UI offset; a frame already handed
 * out does not follow later changes.
 */
#include "screens/common/ScreenFrame.h"

#include "engine/director/Director.h"
#include "services/NativeCodeLauncher.h"

ScreenFrame ScreenFrame::current() {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size size = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    ScreenFrame frame;
    frame.W = size.width;
    frame.H = size.height;
    frame.ox = origin.x;
    frame.oy = origin.y;
    frame.cx = size.width * 0.5f + origin.x;
    frame.cy = size.height * 0.5f + origin.y;
    frame.u = NativeCodeLauncher::getUIOffsetY();
    // With H = 960, oy = 88 and u = 0 this is 1048, while cy is 568.
    frame.top = frame.H + frame.oy + frame.u;
    return frame;
}
