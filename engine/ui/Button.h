// A button widget: normal, pressed and disabled images, an optional title, a press zoom and a
// touch callback with phases.
//
// - Images come from image files or from sprite frames (TextureType). Without a pressed image
//   the normal one shows while pressed; without a disabled image a disabled button looks as it
//   did (unchanged, so a screen that wants a grey look says so with a tint). The content
//   size is the normal image's, or the title's for a text-only button. Images and title are
//   centred.
// - While pressed the whole button scales by (1 + zoom scale) and comes back on release;
//   the default zoom is 0.1 (a small visible press), and 0 turns it off.
// - Colour and opacity set on the button apply to its images only, never to the children added
//   to it (purchase tints must leave the white labels, plates and icons as they are); the
//   title has its own colour.
// - Touches: a swallowing listener that claims a touch beginning inside the button (and inside
//   every scroll view around it) while the button is enabled, visible and running; a disabled
//   button claims nothing, so the touch passes down (as for menu items). Phases go to the
//   callback; the game acts on Ended, which comes only when the touch ends on the button.
//   Inside a scroll view a touch that turns into a drag ends with Canceled instead.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Sprite;
class Label;
class Touch;
class EventListenerTouchOneByOne;

enum class TextureType { Local, Plist };

class Button : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using Callback = std::function<void(Ref*, TouchEventType)>;

    static RefPtr<Button> create();
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "", TextureType type = TextureType::Local);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureType type);

    void loadTextureNormal(const std::string& name, TextureType type = TextureType::Local);
    void loadTexturePressed(const std::string& name, TextureType type = TextureType::Local);
    void loadTextureDisabled(const std::string& name, TextureType type = TextureType::Local);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& fontFile);
    Label* getTitleLabel() const { return title_.get(); }

    void setZoomScale(float zoom) { zoom_ = zoom; }
    float getZoomScale() const { return zoom_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return pressed_; }
    void setSwallowTouches(bool swallow);
    void addTouchEventListener(Callback callback) { callback_ = std::move(callback); }

    // Inside the button and inside every scroll view around it.
    bool hitTest(const Vec2& world) const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void onExit() override;
    std::string describe() const override;

private:
    RefPtr<Sprite> loadImage(const std::string& name, TextureType type);
    void setImage(RefPtr<Sprite>& slot, const std::string& name, TextureType type);
    void layout();
    void showImages();
    void highlight();
    void unhighlight();
    void emit(TouchEventType type);
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    void rebuildTitle();

    RefPtr<Sprite> normal_, pressedImage_, disabled_;
    RefPtr<Label> title_;
    std::string titleText_, fontName_;
    float fontSize_ = 20;
    Color3B titleColor_ = Color3B::white();
    Callback callback_;
    EventListenerTouchOneByOne* listener_ = nullptr;
    float zoom_ = 0.1f;
    bool enabled_ = true;
    bool pressed_ = false;
    bool tracking_ = false;
    bool cancelled_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
};

}  // namespace eng
