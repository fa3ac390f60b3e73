// Panels tested on the real battle scene: tapping a node, the open dialog and leaving the scene.
#pragma once

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "screens/common/Modal.h"
#include "tests/screens/battle/GameTestSupport.h"

class PanelTest : public BattleTest {
protected:
    // Replaces the battle scene by an empty one; its panels go with it at the frame's end.
    void leaveScene() {
        app.director().replaceScene(eng::Scene::create());
        app.frames(1);
    }

    // Taps the middle of `node` and runs a frame.
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        app.tap(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        app.frames(1);
    }

    // The open dialog in the battle scene's slot, null when none is open.
    Modal* dialog() const {
        auto* modal = dynamic_cast<Modal*>(game->getChildByTag(tag::DialogSlot));
        return modal && modal->isOpen() ? modal : nullptr;
    }
};
