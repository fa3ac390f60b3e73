// Menus and menu items.
//
// A Menu is a container node with one swallowing touch listener for its items. It sits at
// (0, 0) with the window's content size unless placed otherwise (the screens place every item
// themselves); items are positioned in its coordinates. A touch claims only when it begins
// on an enabled, visible item; a touch on a disabled item, or beside every item, passes down to
// the listeners below (like an unavailable skill button, a disabled control is not there).
// The item is selected while the finger is on it and fires when the touch ends on it.
// A disabled or hidden menu claims nothing. Inside a scroll view, items outside the view's
// rectangle cannot be hit, and a touch that turns into a drag scrolls the view and fires nothing.
//
// Items:
// - MenuItem: a callback, an enabled flag, a selected state; its touch area is its content
//   rectangle.
// - MenuItemSprite: normal, selected and disabled images (any nodes). Without a selected image
//   the normal one stays while pressed; passing the normal image again as the selected one
//   means the same. Images are centred on the item (anchor (0.5, 0.5)), so a selected image
//   scaled 1.05 grows about the item's centre. The item's content size is the normal image's.
// - MenuItemToggle: shows one of its items; a tap moves to the next one and then calls back.
//
// Colour and opacity: setting them on a MenuItemSprite sets them on its images, never on
// the images' own children, so the labels and icons on a tinted image keep their colours.
#pragma once

#include <functional>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static RefPtr<MenuItem> create(Callback callback);
    bool initWithCallback(Callback callback);

    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Whether a world point lies in the item's content rectangle.
    bool containsWorldPoint(const Vec2& world) const;

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

private:
    void place(RefPtr<Node>& slot, Node* image);
    void showImages();
    RefPtr<Node> normal_, selectedImage_, disabled_;
};

class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(Callback callback, const std::vector<RefPtr<MenuItem>>& items);
    bool init(Callback callback, const std::vector<RefPtr<MenuItem>>& items);

    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    size_t index_ = 0;
};

class Menu : public Node {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);
    template <class... I>
    static RefPtr<Menu> create(I&&... items) {
        return createWithArray({RefPtr<MenuItem>(std::forward<I>(items))...});
    }
    bool init() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void onExit() override;

private:
    MenuItem* itemAt(const Vec2& world);
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    void deselect();

    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool scrolledAway_ = false;
};

}  // namespace eng
