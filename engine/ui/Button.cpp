/*
 * Keeps up to three images and a title centred on one node and turns touches on it into callback
 * phases. Changes to images or title go through layout, which sets the content size and ends in
 * showImages, the place where the visible image is chosen. The listener made in init feeds the
 * touch methods; they report to an enclosing ScrollView, switch the pressed look and then call
 * emit. tracking_ marks a touch this button claimed, cancelled_ one it has lost to scrolling, and
 * pressed_ the current look.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace eng {

RefPtr<Button> Button::create() {
    return makeRef<Button>();
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, TextureType type) {
    RefPtr<Button> b(new (std::nothrow) Button());
    if (!b || !b->init(normal, pressed, disabled, type)) return nullptr;
    return b;
}

bool Button::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // A plain pointer that owns nothing; setSwallowTouches reaches the listener through it.
    listener_ = listener.get();
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureType type) {
    // An image that cannot be loaded is logged by setImage and does not make init fail.
    if (!init()) return false;
    if (!normal.empty()) loadTextureNormal(normal, type);
    if (!pressed.empty()) loadTexturePressed(pressed, type);
    if (!disabled.empty()) loadTextureDisabled(disabled, type);
    return true;
}

// ---- images and title

RefPtr<Sprite> Button::loadImage(const std::string& name, TextureType type) {
    return type == TextureType::Plist ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

void Button::setImage(RefPtr<Sprite>& slot, const std::string& name, TextureType type) {
    // Loaded before the old image is removed, so a wrong name leaves the button as it was.
    RefPtr<Sprite> image = loadImage(name, type);
    if (!image) {
        log("Button: image \"%s\" not found; keeping the previous one", name.c_str());
        return;
    }
    if (slot) Node::removeChild(slot, true);
    slot = image;
    // Images sit below every child the game adds.
    Node::addChild(image, -1);
    // A new sprite knows nothing of the button's tint; without these two calls an image loaded
    // after setColor or setOpacity would look different from the others.
    image->setColor(getColor());
    image->setOpacity(getOpacity());
    layout();
}

void Button::loadTextureNormal(const std::string& name, TextureType type) {
    setImage(normal_, name, type);
}
void Button::loadTexturePressed(const std::string& name, TextureType type) {
    setImage(pressedImage_, name, type);
}
void Button::loadTextureDisabled(const std::string& name, TextureType type) {
    setImage(disabled_, name, type);
}

void Button::layout() {
    // The pressed and disabled images never affect the size, so the touch area stays the same when
    // the image changes. A normal image of 120 x 40 puts everything at (60, 20).
    Size size = normal_ ? normal_->getContentSize() : (title_ ? title_->getContentSize() : Size());
    setContentSize(size);
    Vec2 centre(size.width / 2, size.height / 2);
    for (Node* n : {static_cast<Node*>(normal_.get()), static_cast<Node*>(pressedImage_.get()),
                    static_cast<Node*>(disabled_.get()), static_cast<Node*>(title_.get())}) {
        if (!n) continue;
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(centre);
    }
    showImages();
}

void Button::showImages() {
    // The normal image is the fallback for any state that has no image of its own. A disabled
    // button never shows the pressed image.
    Sprite* shown = normal_.get();
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && pressed_ && pressedImage_)
        shown = pressedImage_.get();
    for (Sprite* s : {normal_.get(), pressedImage_.get(), disabled_.get()})
        if (s) s->setVisible(s == shown);
}

void Button::rebuildTitle() {
    // Font file and size are given when the label is created, so changing either means a new
    // label; text, size and colour come from the stored fields. Pointers from getTitleLabel do not
    // refer to the new label.
    if (title_) Node::removeChild(title_, true);
    title_ = nullptr;
    if (titleText_.empty()) {
        layout();
        return;
    }
    title_ = Label::createWithTTF(titleText_, fontName_, fontSize_);
    if (!title_) {
        log("Button: cannot make a title with font \"%s\"", fontName_.c_str());
        layout();
        return;
    }
    title_->setTextColor(titleColor_);
    Node::addChild(title_, 0);
    layout();
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    // An existing label is updated in place and stays the same object. Empty text goes to
    // rebuildTitle, which removes the label. Either way layout runs, as a text-only button takes
    // its size from the title.
    if (title_ && !text.empty()) {
        title_->setString(text);
        layout();
    } else {
        rebuildTitle();
    }
}

std::string Button::getTitleText() const {
    return titleText_;
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) title_->setTextColor(color);
}

void Button::setTitleFontSize(float size) {
    fontSize_ = size;
    // Without a title the size is only stored, for the next rebuildTitle to use.
    if (title_) rebuildTitle();
}

void Button::setTitleFontName(const std::string& fontFile) {
    fontName_ = fontFile;
    if (title_) rebuildTitle();
}

// ---- state

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Ends the zoom at once but leaves the touch tracked: if the button is still disabled at the
    // end of the touch, touchEnded reports Canceled, unless scrolling already did.
    if (!enabled && pressed_) unhighlight();
    showImages();
}

void Button::setSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Button::setColor(const Color3B& color) {
    // The node stores the value too, and setImage reads it back for images loaded later.
    Node::setColor(color);
    for (Sprite* s : {normal_.get(), pressedImage_.get(), disabled_.get()})
        if (s) s->setColor(color);
}

void Button::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (Sprite* s : {normal_.get(), pressedImage_.get(), disabled_.get()})
        if (s) s->setOpacity(opacity);
}

void Button::onExit() {
    // Leaving the scene during a press restores the scale and drops the touch; no phase is emitted
    // for it, and later events stop at the tracking_ checks.
    if (pressed_) unhighlight();
    tracking_ = false;
    Node::onExit();
}

std::string Button::describe() const {
    return titleText_;
}

// ---- touches

bool Button::hitTest(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local) &&
           ScrollView::insideEnclosingViews(this, world);
}

void Button::highlight() {
    // Moves call this repeatedly. Without the guard the zoomed scale would be saved as the rest
    // scale and the button would grow with each move: 1, 1.1, 1.21.
    if (pressed_) return;
    pressed_ = true;
    if (zoom_ != 0) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
        setScale(restScaleX_ * (1 + zoom_), restScaleY_ * (1 + zoom_));
    }
    showImages();
}

void Button::unhighlight() {
    if (!pressed_) return;
    pressed_ = false;
    if (zoom_ != 0) setScale(restScaleX_, restScaleY_);
    showImages();
}

void Button::emit(TouchEventType type) {
    if (!callback_) return;
    // The callback may remove the button; it stays alive until the callback returns.
    RefPtr<Button> keep(this);
    // A copy, so the callback may set another callback on this button while it runs.
    Callback run = callback_;
    run(this, type);
}

bool Button::touchBegan(Touch* touch) {
    if (!enabled_ || !hitTest(touch->getLocation())) return false;
    tracking_ = true;
    cancelled_ = false;
    // The view hears of the touch first, and the pressed look is in place before the callback
    // runs. emit comes last here and in the other touch methods, because the button may be gone
    // once it returns.
    if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchBegan(touch);
    highlight();
    emit(TouchEventType::Began);
    return true;
}

void Button::touchMoved(Touch* touch) {
    if (!tracking_) return;
    ScrollView* view = ScrollView::enclosing(this);
    // Once the view scrolls, the rest of the touch is the view's.
    bool scrolling = view && view->childTouchMoved(touch);
    // Checked only after the view has had the move: it needs the rest of the touch to go on
    // scrolling, while the button has already sent its Canceled.
    if (cancelled_) return;
    if (scrolling) {
        cancelled_ = true;
        unhighlight();
        emit(TouchEventType::Canceled);
        return;
    }
    // Sliding off the button releases the look and sliding back restores it; Moved is sent in both
    // cases.
    if (hitTest(touch->getLocation()))
        highlight();
    else
        unhighlight();
    emit(TouchEventType::Moved);
}

void Button::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchEnded(touch);
    if (cancelled_) return;
    // Done before hitTest, so the release is judged at the resting size. A button 100 wide at
    // scale 1 reaches 55 from its centre while zoomed by 0.1, but a release at 52 gives Canceled.
    unhighlight();
    bool onButton = enabled_ && hitTest(touch->getLocation());
    emit(onButton ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::touchCancelled() {
    if (!tracking_) return;
    tracking_ = false;
    if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchEnded(nullptr);
    unhighlight();
    // After a scroll Canceled was already sent, so it is not sent twice.
    if (!cancelled_) emit(TouchEventType::Canceled);
}

}  // namespace eng
