// Text nodes: TrueType labels (the game font, wrapping, alignment, outline) and bitmap-font
// labels (numbers and short words from a BMFont descriptor).
//
// The content size follows the text at once: setString measures, so a caller can place the next
// node by getContentSize() on the following line. A TrueType label is rasterised into a texture
// only when it is drawn after its text or style changed. Its colour is the node colour (tinting
// costs no new texture, except with an outline, where fill and outline are baked together).
// A bitmap-font label likewise draws its glyphs into one texture when it is drawn after its
// text changed, and is then drawn as one copy, tinted by its colour and opacity.
// Labels anchor at their centre by default, and colour and opacity do not cascade into children.
// A missing font or glyph never fails: the label logs once and shows what it can.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/text/BMFont.h"
#include "engine/text/TtfText.h"

namespace eng {

class Texture;

class Label : public Node {
public:
    // `dimensions` width 0: one line per "\n"; otherwise lines wrap to that width.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size(), TextHAlign hAlign = TextHAlign::Left,
                                       TextVAlign vAlign = TextVAlign::Top);
    static RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The same as setColor: a label's text colour is its node colour.
    void setTextColor(const Color3B& color) { setColor(color); }

    // TrueType labels only (ignored by bitmap-font labels).
    void enableOutline(const Color4B& color, int width);
    void setDimensions(float width, float height);
    Size getDimensions() const { return ttf_.dimensions; }
    void setAlignment(TextHAlign hAlign) { setAlignment(hAlign, ttf_.vAlign); }
    void setAlignment(TextHAlign hAlign, TextVAlign vAlign);
    TextHAlign getHorizontalAlignment() const { return ttf_.hAlign; }
    TextVAlign getVerticalAlignment() const { return ttf_.vAlign; }
    float getFontSize() const { return ttf_.fontSize; }
    // Lines after wrapping (TrueType labels).
    size_t getLineCount() const { return layout_.lines.size(); }

    // The texture drawn, its text (rendered now if it is stale; null when there is nothing to show).
    Texture* getTexture();
    // How many times the text was rasterised; lets tests and benchmarks see wasted work.
    int getRenderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    std::string describe() const override { return text_; }

protected:
    Label();

private:
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign);
    bool initWithBMFont(const std::string& fntFile, const std::string& text);
    void relayout();
    void renderTexture();
    Color3B bakedColor() const;

    std::string text_;
    bool bitmap_ = false;

    RefPtr<Texture> texture_;
    bool textureDirty_ = true;
    int renderCount_ = 0;

    // TrueType
    TtfStyle ttf_;
    TtfLayout layout_;
    Color3B textureColor_;  // the fill baked into texture_ (outlined labels)

    // Bitmap font
    std::shared_ptr<const BMFontData> bmFont_;
    std::vector<RefPtr<Texture>> pages_;
    BMLayout bmLayout_;
    Rect bmBox_;  // where texture_ lies in label space
};

}  // namespace eng
