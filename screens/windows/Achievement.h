// The trophy window: the sixteen achievements with their medals, five level pips, the reward of
// the current level and either its progress bar or a claim button; the completion percentage
// and the diamond balance in the header. A self-closing overlay (see Overlay.h) that follows
// "reloadAchivement" while open, so its rows move with the game underneath.
//
// Tags on the content layer: 2 heading, 4 list, 24 diamond box, 26 completion; the sub-heading
// is named "h2". Rows are the list's children "bg_%d"; on a row: 5 claim button, 6 reward plate,
// 7 reward text, 8 bar back, 9 bar, 10 progress text or "達 成", 11 medal, 12..16 pips.
#pragma once

#include "engine/base/Ref.h"
#include "screens/common/LiveModel.h"
#include "screens/windows/Overlay.h"

namespace eng {
class EventListenerCustom;
class Node;
}  // namespace eng

class Achievement : public Overlay {
public:
    static eng::RefPtr<Achievement> create() { return eng::makeRef<Achievement>(); }
    ~Achievement() override;
    bool init() override;
    void onExit() override;

    // Builds the rows that are missing and redraws the right-hand part of every row.
    void showContents();
    void showCompleteLabel();
    void showDiamond();
    void showBtnOrBar(eng::Node* row, int i);
    void showMedal(eng::Node* row, int i);

    // The completion text's number for a sum of levels 0..80 (= sum * 5 / 4, rounded down).
    static int completePercent(int levelSum);

    enum Tag {
        kHeading = 2,
        kList = 4,
        kDiamondBox = 24,
        kComplete = 26,
        kClaim = 5,
        kRewardPlate = 6,
        kRewardText = 7,
        kBarBack = 8,
        kBar = 9,
        kProgressText = 10,
        kMedal = 11,
        kPipBase = 12,
    };

protected:
    void onClose() override;

private:
    void buildHeader();
    void buildList();
    void showProgress(eng::Node* row, int i);
    void claim(eng::Node* row, int i);
    void removeReloadListener();

    LiveModel model;
    eng::EventListenerCustom* reloadListener = nullptr;
};
