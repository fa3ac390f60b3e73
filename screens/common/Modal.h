// The dialog base: a dimmed full-screen layer that takes every touch, with a framed window on
// its content layer that callers fill.
//
// Calling order: create(), createWindow(...), add to the parent (the battle scene's dialog slot
// tag::DialogSlot), then optionally setTitle / setRButton / setLButton / setCloseCallback / setTapClose, and
// finally the caller's widgets on getChildLayer().
//
// - A tap outside the frame "win" closes the dialog, unless it has no close button or
//   setTapClose(false) was called.
// - close() runs once however many closers fire: sound, callback, then the content shrinks
//   away and the dialog removes itself 0.3 s later (its dim and touch swallowing last till then).
// - Stacked dialogs: a new dialog sends event::ModalGrayOff before it listens itself, so only the
//   newest is dimmed; a dialog leaving the scene sends event::ModalGrayOn, dimming the rest again.
// - The right and left buttons lock for 1 s after each press.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Layer.h"

class Modal : public eng::LayerColor {
public:
    static eng::RefPtr<Modal> create() { return eng::makeRef<Modal>(); }
    ~Modal() override;

    eng::Layer* getChildLayer() const { return childLayer.get(); }

    virtual void setCloseCallback(std::function<void()> callback);
    virtual void close(bool runCallback);
    // Centred on the visible area, pop-in of the close button and the click sound on.
    virtual void createWindow(const eng::Size& size, bool closeBtn);
    virtual void createWindow(const eng::Size& size, const eng::Vec2& pos, bool closeBtn, bool animBtn,
                              bool playSE);

    void setTitle(const std::string& text);
    void setRButton(const std::string& text, std::function<void()> fn);
    void setLButton(const std::string& text, std::function<void()> fn);
    void setTapClose(bool flag) { tapClose = flag; }
    // Swaps the content layer for a fresh empty one while the dialog is open.
    void initLayer();

    bool isOpen() const { return closeOkFlg; }

    bool init() override;
    void onExit() override;

    static constexpr uint8_t kDimOpacity = 150;

protected:
    // A pop-in close button calling `onTap`, in its own menu on the content layer (tag 10000).
    void addCloseButton(const std::string& frame, const eng::Vec2& at, bool animBtn);

private:
    void touchEnded(eng::Touch* touch);
    void addSideButton(const std::string& text, std::function<void()> fn, bool right);
    void removeGrayListeners();

    eng::RefPtr<eng::Layer> childLayer;
    std::function<void()> closeCallback;
    bool closeOkFlg = true;
    bool tapClose = true;
    eng::RefPtr<eng::EventListenerCustom> grayOffListener;
    eng::RefPtr<eng::EventListenerCustom> grayOnListener;
};
