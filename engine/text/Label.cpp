/*
 * Measures text as soon as it changes and makes its texture only when one is asked for. The
 * setters store the new value and call relayout, which updates the content size and marks the
 * texture stale; draw goes through getTexture, which calls renderTexture if needed. Several
 * changes between two draws thus cost several layouts but one rendering. Both label kinds share
 * this path and branch on bitmap_.
 */
#include "engine/text/Label.h"

#include <new>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

Label::Label() = default;
Label::~Label() = default;

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    RefPtr<Label> label(new (std::nothrow) Label());
    if (!label || !label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) return nullptr;
    return label;
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
    RefPtr<Label> label(new (std::nothrow) Label());
    if (!label || !label->initWithBMFont(fntFile, text)) return nullptr;
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The style is written directly, not through the setters, which would each lay the text out
    // again.
    ttf_.fontFile = fontFile;
    ttf_.fontSize = fontSize;
    ttf_.dimensions = dimensions;
    ttf_.hAlign = hAlign;
    ttf_.vAlign = vAlign;
    text_ = text;
    relayout();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Must be set before relayout, which picks the layout by it.
    bitmap_ = true;
    bmFont_ = loadBMFont(fntFile);  // logs when unusable; the label then shows nothing
    if (bmFont_) {
        // A page that fails to load is kept as null, because glyphs refer to pages by position and
        // dropping one would shift those after it.
        for (const auto& page : bmFont_->pages) pages_.push_back(TextureCache::getInstance()->addImage(page));
    }
    text_ = text;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::enableOutline(const Color4B& color, int width) {
    if (bitmap_ || (ttf_.outlineColor == color && ttf_.outlineWidth == width)) return;
    ttf_.outlineColor = color;
    // A negative width is stored as 0, which means no outline.
    ttf_.outlineWidth = width < 0 ? 0 : width;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (bitmap_ || ttf_.dimensions == Size(width, height)) return;
    ttf_.dimensions = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlign hAlign, TextVAlign vAlign) {
    if (bitmap_ || (ttf_.hAlign == hAlign && ttf_.vAlign == vAlign)) return;
    ttf_.hAlign = hAlign;
    ttf_.vAlign = vAlign;
    relayout();
}

void Label::relayout() {
    if (bitmap_) {
        bmLayout_ = bmFont_ ? layoutBMText(*bmFont_, text_) : BMLayout();
        textureDirty_ = true;
        setContentSize(bmLayout_.contentSize);
        return;
    }
    layout_ = layoutTtfText(text_, ttf_);
    textureDirty_ = true;
    setContentSize(layout_.contentSize);
}

Color3B Label::bakedColor() const {
    // Without an outline the text is drawn white and tinted when drawn.
    return ttf_.outlineWidth > 0 ? getDisplayedColor() : Color3B::white();
}

void Label::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    // The base call comes first so that getDisplayedColor is up to date. Only an outlined label
    // has its colour in the pixels; a new colour needs no relayout, as the size stays the same.
    if (!bitmap_ && ttf_.outlineWidth > 0 && textureColor_ != getDisplayedColor()) textureDirty_ = true;
}

void Label::renderTexture() {
    // Cleared even if no texture results, so an empty text or unusable font is not retried on
    // every draw.
    textureDirty_ = false;
    ++renderCount_;
    if (bitmap_) {
        std::vector<const Texture*> pages;
        // Raw pointers suffice here, as pages_ holds the references during the call.
        for (const auto& page : pages_) pages.push_back(page.get());
        BMText made = bmFont_ ? sharedBMText(*bmFont_, text_, bmLayout_, pages) : BMText();
        texture_ = made.texture;
        bmBox_ = made.box;
        return;
    }
    textureColor_ = bakedColor();
    int width = 0, height = 0;
    auto pixels = rasterizeTtfText(layout_, ttf_, textureColor_, width, height);
    texture_ = pixels.empty() ? nullptr : Texture::createWithPixels(std::move(pixels), width, height);
}

Texture* Label::getTexture() {
    if (textureDirty_) renderTexture();
    return texture_.get();
}

void Label::draw(Renderer& renderer, const Affine& nodeToWorld) {
    Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    Texture* texture = getTexture();
    if (!texture) return;
    // The fill colour is already in the pixels. Tinting again would apply it twice and discolour
    // the outline, so only the opacity is passed on.
    if (ttf_.outlineWidth > 0) tint = Color4B(Color3B::white(), tint.a);
    Size size = texture->getContentSize();
    // A bitmap text is drawn at bmBox_ because glyph offsets can make its image start away from
    // the label's origin; a TrueType image starts at (0,0).
    renderer.drawTexture(*texture, Rect(0, 0, size.width, size.height), nodeToWorld,
                         bitmap_ ? bmBox_ : Rect(0, 0, size.width, size.height), tint);
}

}  // namespace eng
