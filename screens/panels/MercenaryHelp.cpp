/*
 * Builds a help window of fixed text for the battle scene. The static entry point checks that
 * there is a scene with a free dialog slot, creates the frame, hangs the window in the slot and
 * then fills its content layer. The filling step places a title and walks a table of headings and
 * paragraphs, so a new topic is a new table entry with its own heights.
 */
#include "screens/panels/MercenaryHelp.h"

#include "engine/base/Log.h"
#include "engine/text/Label.h"
#include "screens/battle/Game.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScreenTags.h"
#include "services/TranslateManager.h"

namespace {

const eng::Color3B kGrey(93, 93, 93);

struct Section {
    const char* heading;
    // Heights run upward. A heading stands with its bottom edge on headingY and its paragraph
    // hangs with its top edge from textY, so 170 and 155 leave a gap of 15 between them.
    float headingY;  // from the visible centre
    const char* text;
    float textY;
};

const Section kSections[] = {
    {"DPSとは?", 170,
     "DPSとは「Damage Per Second」の略で「1秒あたりのダメージ」を意味しています。\n"
     "パーティーDPSとは、現在パーティーにいる仲間全てのDPSを合算したものになります。\n"
     "ただし、実際は仲間はバラバラに攻撃を行うので、表示DPSと与えたダメージの数字は異なります。",
     155},
    {"パーティーとは?", 10,
     "一緒に冒険をする仲間のことです。\n"
     "一定以上コインが貯まると新しいキャラを仲間にすることが出来ます。\n"
     "仲間によってDPSは異なり、各々のパッシブスキルやその効果も異なっています。",
     -5},
    {"仲間の装備とは?", -130,
     "リストラすると仲間の装備を手に入れることができます。\n"
     "仲間の装備は、装備の種類によって特殊効果のタイプが異なり、ダイヤで強化することで発動確率が上がります。",
     -145},
};

}  // namespace

MercenaryHelp* MercenaryHelp::open(Game* game) {
    if (!game) {
        eng::log("MercenaryHelp: no battle scene to open on");
        return nullptr;
    }
    if (game->getChildByTag(tag::DialogSlot)) {
        eng::log("MercenaryHelp: the dialog slot is taken");
        return nullptr;
    }
    eng::RefPtr<MercenaryHelp> help = eng::makeRef<MercenaryHelp>();
    if (!help) return nullptr;
    help->createWindow(eng::Size(500, 630), true);
    game->addChild(help, tag::DialogSlot, tag::DialogSlot);
    help->showHelp();
    // The scene holds the window from addChild on, so the raw pointer stays valid after the local
    // reference goes.
    return help.get();
}

void MercenaryHelp::showHelp() {
    const ScreenFrame screen = ScreenFrame::current();
    const float cx = screen.cx, cy = screen.cy;
    eng::Layer* content = getChildLayer();
    TranslateManager* texts = TranslateManager::getInstance();
    auto add = [&](const char* text, int size, const eng::Color3B& colour, const eng::Vec2& anchor,
                   const eng::Vec2& at) {
        eng::RefPtr<eng::Label> made = texts->getLabel(text, size, colour);
        made->setAnchorPoint(anchor);
        made->setPosition(at);
        content->addChild(made);
        return made.get();
    };
    const eng::Vec2 bottomLeft(0, 0), topLeft(0, 1);
    add("DPSについて", 36, eng::Color3B::white(), bottomLeft, eng::Vec2(cx - 220, cy + 245));
    for (const Section& s : kSections) {
        add(s.heading, 26, kGrey, bottomLeft, eng::Vec2(cx - 220, cy + s.headingY));
        // A width of 400 from cx - 200 ends at cx + 200, inside the 500 wide window.
        add(s.text, 16, kGrey, topLeft, eng::Vec2(cx - 200, cy + s.textY))->setDimensions(400, 0);
    }
}
