// Clipping: an equipment cell clipped to its frame's shape, and the iris wipe (an inverted
// disc stencil over a black veil, scaled 5 -> 0.8 -> 1 -> 0 by actions on the stencil).
#include "engine/action/Actions.h"
#include "engine/sprite/ClippingNode.h"
#include "samples/SampleCommon.h"
#include "samples/Samples.h"

namespace samples {

using namespace eng;

// Borrows four nodes from the sprite sample, then adds a clipped equipment cell and a black veil
// with a moving hole. The borrowed nodes keep their draw order and running actions, while the rest
// of that scene is dropped on return. The iris sits at order 7125, above everything else here, so
// it also covers the title.
RefPtr<Scene> createClippingSample() {
    View v = view();
    auto scene = titledScene("クリッピング");
    RefPtr<Scene> world = createSpritesSample();
    // The sprite sample's hero and monster appear through the iris.
    for (const char* name : {"sky", "ground", "hero", "monster"}) {
        if (Node* n = world->getChildByName(name)) {
            // This reference keeps the node alive between leaving its old parent and joining the
            // new one. Passing false below leaves its actions in place.
            RefPtr<Node> keep(n);
            int z = n->getLocalZOrder();
            n->removeFromParentAndCleanup(false);
            scene->addChild(keep, z);
        }
    }
    if (auto cellStencil = Sprite::createWithSpriteFrameName("avatar_list_waku.png")) {
        cellStencil->setScale(0.98f);
        auto cell = ClippingNode::create(cellStencil);
        cell->setAlphaThreshold(0);
        cell->setPosition(v.cx() - 150, v.oy + 200);
        cell->setName("cell");
        if (auto art = Sprite::createWithSpriteFrameName("p_form_00_s_0.png")) {
            art->setScale(0.45f * 2);
            cell->addChild(art);
        }
        scene->addChild(cell, 8);
    }
    if (auto disc = Sprite::create("window/maru.png")) {
        disc->setPosition(v.cx(), v.cy() + 120);
        disc->setScale(5);
        disc->setName("stencil");
        // One cycle lasts 2.7 seconds. The closing zero-length step restores scale 5 while the
        // screen is black, so the next round starts wide open.
        disc->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.3f, 0.8f), ScaleTo::create(0.1f, 1.0f), DelayTime::create(1.5f),
            ScaleTo::create(0.3f, 0), DelayTime::create(0.5f), ScaleTo::create(0, 5))));
        auto iris = ClippingNode::create(disc);
        // Inverted, the veil shows outside the disc: scale 0 means fully black.
        iris->setInverted(true);
        iris->setAlphaThreshold(0);
        auto veil = Sprite::create();
        // Starting at the design origin, the veil needs the visible origin added to its size to
        // reach the far visible edges.
        veil->setTextureRect(Rect(0, 0, v.W + v.ox, v.H + v.oy));
        veil->setColor({0, 0, 0});
        veil->setAnchorPoint({0, 0});
        iris->addChild(veil);
        iris->setName("iris");
        scene->addChild(iris, 7125, 7125);
    }
    return scene;
}

}  // namespace samples
