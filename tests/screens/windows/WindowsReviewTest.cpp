// Review images of the windows: the trophy window mid-game, the settings overlay with a switch
// off, the statistics, the review dialog with three stars, and the cloud backup scene signed in
// and signed out. The checks only make sure each image was drawn; the pictures are for a person
// to look at.
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/windows/Achievement.h"
#include "screens/windows/CloudSave.h"
#include "screens/windows/Review.h"
#include "screens/windows/Setting.h"
#include "tests/screens/windows/WindowsTestSupport.h"

class WindowsReviewTest : public WindowsTest {
protected:
    void shoot(const std::string& name) {
        const std::string path = reviewPath(name);
        ASSERT_TRUE(kit::screenshot(path)) << path;
        EXPECT_FALSE(app.logged("no frame")) << name << " asked for a frame the sheets lack";
    }
};

TEST_F(WindowsReviewTest, TrophyWindow) {
    DataManager* model = DataManager::getInstance();
    model->setDiamond(1234);
    model->setAchievementLv(0, 5);
    model->setAchievementLv(1, 2);
    model->setBossKillNum(1000);  // level 2 reached: claimable
    model->setZakoKillNum(5'000'000);
    model->setTotalCoin(cpp_int("12345678901234567"));
    model->setAchievementLv(2, 1);
    model->setTotalClearArea(7);
    eng::Layer* parent = runScene();
    open(Achievement::create(), parent);
    shoot("window_trophies.png");
}
