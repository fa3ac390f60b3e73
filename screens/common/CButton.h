// The button of every purchase row: an engine button that also calls one stored callback on
// every frame while its own per-frame update is scheduled. Rows use it to keep their colour and
// labels current; the callbacks ask the model's refresh flags first, so an unchanged row costs
// almost nothing.
//
// The owner sets the look (images, colour, press zoom, touch listener, child labels) with the
// button's own calls, schedules the update after creation (scheduleUpdate) and unschedules it
// while nobody can see the row. Unscheduled, the callback stays stored but is never called, not
// even for the frames missed; without a callback the button is a plain button.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

class CButton : public eng::Button {
public:
    static eng::RefPtr<CButton> create() { return eng::makeRef<CButton>(); }
    ~CButton() override;

    // Replaces (and releases) any earlier callback.
    void setCallback(std::function<void()> fn) { callback = std::move(fn); }
    // Calls the callback, if any; the frame time is not used.
    void update(float dt) override;

private:
    std::function<void()> callback;
};
