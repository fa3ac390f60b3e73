/*
 * Runs menus in which one touch listener on the Menu serves all its items. A touch is matched to
 * an item by itemAt, held in selectedItem_ while the finger moves, and fires the item through
 * activate when it is released there. Items have no listeners; they answer selected, unselected
 * and activate, which MenuItemSprite turns into a change of image and MenuItemToggle into a step
 * to its next item. An enclosing ScrollView is told of each claimed touch and can take it over,
 * after which no item fires.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

namespace eng {

// ---- MenuItem

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item(new (std::nothrow) MenuItem());
    if (!item || !item->initWithCallback(std::move(callback))) return nullptr;
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (and the menu); both stay alive until it returns.
    RefPtr<MenuItem> keep(this);
    // Running a copy lets the callback replace callback_ without destroying the function being
    // executed.
    Callback run = callback_;
    run(this);
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    // Tests the item's own rectangle only; clipping by scroll views is checked in Menu::itemAt.
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

// ---- MenuItemSprite

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    RefPtr<MenuItemSprite> item(new (std::nothrow) MenuItemSprite());
    if (!item || !item->init(normal, selected, disabled, std::move(callback))) return nullptr;
    return item;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) {
        log("MenuItemSprite: no normal image");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    // The normal image must come first: its size gives the centre for the other two, and their
    // setters compare against it.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::place(RefPtr<Node>& slot, Node* image) {
    // Setting the image already in the slot does nothing; otherwise it would be removed with
    // cleanup and added again.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    // A node can have only one parent, so an image already in use is refused and the slot stays
    // empty. The slot's former image has been removed by this point.
    if (image->getParent()) {
        log("MenuItemSprite: the image already has a parent; not used");
        slot = nullptr;
        return;
    }
    image->setAnchorPoint({0.5f, 0.5f});
    addChild(image);
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;
    place(normal_, image);
    // The item's touch area follows the normal image. The other images are centred again because
    // the size may have changed.
    setContentSize(image->getContentSize());
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setPosition(centre);
    showImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    // The same node cannot fill two slots, as place would refuse it for having a parent. With the
    // slot empty, showImages falls back to the normal image, which is the look wanted.
    if (image == normal_.get()) image = nullptr;  // "the same image when pressed"
    place(selectedImage_, image);
    if (selectedImage_) selectedImage_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    showImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image == normal_.get()) image = nullptr;
    place(disabled_, image);
    if (disabled_) disabled_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    showImages();
}

void MenuItemSprite::showImages() {
    Node* shown = normal_.get();
    // Disabled wins over selected. A state without its own image shows the normal one, so a
    // disabled item that is selected never shows the selected image.
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_.get();
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base call goes first so that showImages works from the updated state; the same order
    // holds in unselected and setEnabled.
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    // Reaches the three images only; other children added to the item are not touched here.
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setColor(color);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setOpacity(opacity);
}

// ---- MenuItemToggle

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback, const std::vector<RefPtr<MenuItem>>& items) {
    RefPtr<MenuItemToggle> item(new (std::nothrow) MenuItemToggle());
    if (!item || !item->init(std::move(callback), items)) return nullptr;
    return item;
}

bool MenuItemToggle::init(Callback callback, const std::vector<RefPtr<MenuItem>>& items) {
    if (items.empty()) {
        log("MenuItemToggle: no items");
        return false;
    }
    // The other methods use items_ without null or empty checks, so both cases are turned away
    // here before anything is stored.
    for (auto& i : items) {
        if (!i) {
            log("MenuItemToggle: null item");
            return false;
        }
    }
    if (!initWithCallback(std::move(callback))) return false;
    items_ = items;
    index_ = items_.size();  // forces the first setSelectedIndex to show its item
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= items_.size()) {
        log("MenuItemToggle: index %zu out of range", index);
        return;
    }
    // With 3 items init leaves index_ at 3, so the first call with 0 gets past this check and the
    // next line finds no old item to remove.
    if (index == index_) return;
    // Removed without cleanup, because the item is shown again when its turn comes; items_ keeps
    // it alive meanwhile.
    if (index_ < items_.size()) removeChild(items_[index_], false);
    index_ = index;
    MenuItem* item = items_[index_].get();
    // The toggle takes the size of the item it shows, so its touch area can change with each step.
    setContentSize(item->getContentSize());
    item->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(item);
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Steps before the callback runs, so the callback sees the new state. With 3 items the index
    // goes 0, 1, 2, 0. The step happens even without a callback, and the callbacks of the
    // contained items are not run.
    setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    items_[index_]->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Must run before activate, as Menu::touchEnded does: once the index has moved, this would
    // reach the new item and leave the old one selected.
    items_[index_]->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden items are set as well, or one shown later would come up in an outdated state.
    for (auto& i : items_) i->setEnabled(enabled);
}

// ---- Menu

RefPtr<Menu> Menu::create() {
    return makeRef<Menu>();
}

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    auto menu = create();
    if (!menu) return nullptr;
    for (auto& item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    // The window size is not a limit for touches: itemAt checks the items' rectangles, not the
    // menu's.
    setContentSize(Director::getInstance()->getWinSize());
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuItem* Menu::itemAt(const Vec2& world) {
    // Where the menu is cut off by a scroll view, its items cannot be hit.
    if (!ScrollView::insideEnclosingViews(this, world)) return nullptr;
    const auto& order = getChildrenInDrawOrder();
    // Goes backwards through the draw order, so the topmost of overlapping items wins. Hidden and
    // disabled items and children of other types are passed over, which lets an enabled item
    // beneath them take the touch.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While an item is selected a second touch is refused, so two fingers cannot fight over
    // selectedItem_.
    if (!enabled_ || selectedItem_) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    selectedItem_ = item;
    item->selected();
    scrolledAway_ = false;
    if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchBegan(touch);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    // Inside a scroll view a drag becomes the view's, and the item will not fire.
    if (ScrollView* view = ScrollView::enclosing(this); view && view->childTouchMoved(touch))
        scrolledAway_ = true;
    // The flag stays set until the next touchBegan, so an item cannot be selected again by a
    // finger that has started to scroll.
    if (scrolledAway_) {
        deselect();
        return;
    }
    // Sliding from one item to another moves the selection along, and the release fires the item
    // then under the finger. Disabling the menu during a touch gives null here and clears the
    // selection.
    MenuItem* item = enabled_ ? itemAt(touch->getLocation()) : nullptr;
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchEnded(touch);
    // Taken out of selectedItem_ before the callback can run, so the menu is already free for a
    // new touch; the local reference keeps the item alive.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    // Things may have changed since the item was selected: it may have been removed from this menu
    // or disabled, and then it must not fire.
    if (enabled_ && item->getParent() == this && item->isEnabled() &&
        item->containsWorldPoint(touch->getLocation()))
        item->activate();
}

void Menu::touchCancelled() {
    // The view around stops tracking too, or it would never spring back or settle.
    if (ScrollView* view = ScrollView::enclosing(this)) view->childTouchEnded(nullptr);
    deselect();
}

void Menu::deselect() {
    // May be called with nothing selected, as touchMoved does on each move after scrolling starts.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    // A selection left over from an interrupted touch would make touchBegan refuse every touch
    // once the menu is shown again. With it cleared, a late touchEnded fires nothing.
    deselect();
    Node::onExit();
}

}  // namespace eng
