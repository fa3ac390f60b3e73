// The developer scene, reached only through the settings overlay's developer entry (never
// switched on in the game): buttons that add coins, diamonds, crystals or an area, delete the
// save and quit, or go back to a new battle scene. None of them saves the model.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "screens/common/ScreenFrame.h"

class Cheat : public eng::Layer {
public:
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<Cheat> create() { return eng::makeRef<Cheat>(); }
    bool init() override;

    // Tags of the six buttons.
    enum Tag {
        kCoinHuge = 110,
        kReset = 111,
        kCoin1000 = 112,
        kDiamond1000 = 113,
        kCrystal1000 = 114,
        kArea = 115,
    };
    static constexpr const char* kBackName = "back";

private:
    // Removes and rebuilds the six buttons with the current values.
    void showButtons();
    void addButton(int tag, const std::string& title, float offset);
    void tapped(int tag);
    // Deletes the save database and ends the application.
    static void resetData();

    ScreenFrame screen;
};
