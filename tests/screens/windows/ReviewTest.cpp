// The review dialog: choosing stars, rating low (thanks, stays open) and high (the store page,
// closes), the review flag, and stars after rating.
#include "screens/windows/Review.h"
#include "tests/screens/windows/WindowsTestSupport.h"

// Drives the dialog by tapping its named nodes, then reads the outcome from the star pictures, the
// dialog's rating, the model's review flag and the list of opened links. openDialog() has to come
// first, because every lookup goes through the dialog it stores. Star nodes count from 0 and
// ratings from 1, so tapping star 2 gives a rating of 3. Sending a rating sets the flag and puts
// the rating at -1, which ends the choosing.
class ReviewTest : public WindowsTest {
protected:
    Review* openDialog() {
        eng::RefPtr<Review> made = Review::create();
        made->show();
        // From here on the dialog is a plain pointer, good only while the scene holds the node.
        dialog = open(made, runScene());
        return dialog;
    }
    void tapStar(int i) { app.tap(worldCentre(find("star_area_" + std::to_string(i)))); }
    void tapRate() { app.tap(worldCentre(find("rate"))); }
    eng::Node* find(const std::string& name) const {
        return dialog->getChildLayer()->findDescendantByName(name);
    }
    // '*' for a chosen star, '.' for one that is not.
    std::string stars() const {
        std::string out;
        for (int k = 0; k < Review::kStars; ++k) {
            eng::Node* star = find("star_" + std::to_string(k));
            // A '?' stands for neither picture, so an unexpected image fails the comparison and
            // shows which star it was.
            out += shows(star, "review_star_0.png") ? '*' : shows(star, "review_star_1.png") ? '.' : '?';
        }
        return out;
    }
    bool rateShown() const { return find("menu")->isVisible(); }

    Review* dialog = nullptr;
};

TEST_F(ReviewTest, StarsFillUpToTheChosenOneAndShowTheRateButton) {
    openDialog();
    EXPECT_EQ(stars(), ".....");
    EXPECT_FALSE(rateShown());
    tapStar(2);
    EXPECT_EQ(stars(), "***..");
    EXPECT_EQ(dialog->getRating(), 3);
    EXPECT_TRUE(rateShown());
    // Choosing a lower star has to empty the ones above it as well as fill those below.
    tapStar(0);
    EXPECT_EQ(stars(), "*....");
    EXPECT_EQ(dialog->getRating(), 1);
}

TEST_F(ReviewTest, ALowRatingThanksAndAHighOneOpensTheStore) {
    struct Case {
        int star;
        bool store;
    };
    // 3 and 4 are the two sides of the border between thanks and store; 1 and 5 are the ends of
    // the range.
    for (Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        // The flag and the opened links outlast a dialog, so both are reset or the previous case
        // could satisfy the checks.
        DataManager::getInstance()->setReviewFlg(0);
        eng::clearOpenedUrls();
        openDialog();
        tapStar(c.star - 1);
        tapRate();
        EXPECT_EQ(DataManager::getInstance()->getReviewFlg(), 1) << c.star;
        EXPECT_EQ(dialog->getRating(), -1) << c.star;
        EXPECT_FALSE(rateShown()) << c.star;
        EXPECT_EQ(dialog->isOpen(), !c.store) << c.star;
        if (c.store) {
            ASSERT_EQ(eng::openedUrls().size(), 1u) << c.star;
            EXPECT_EQ(eng::openedUrls()[0], "market://details?id=" + Review::storePackageId());
        } else {
            EXPECT_TRUE(eng::openedUrls().empty()) << c.star;
            EXPECT_EQ(text(find("label")),
                      "フィードバックありがとうございます!\n楽しいゲームを作れるように頑張ります!");
        }
    }
}

TEST_F(ReviewTest, AfterRatingTheStarsOnlyClick) {
    openDialog();
    tapStar(1);
    tapRate();
    // Drops the sounds made so far, so the count below covers the last tap alone.
    soundsSinceLastCount();
    // Would fill all five stars if choosing were still possible.
    tapStar(4);
    expectSounds(1, "the click");
    EXPECT_EQ(stars(), "**...");
    EXPECT_FALSE(rateShown());
    EXPECT_EQ(dialog->getRating(), -1);
}

TEST_F(ReviewTest, ClosingWithoutRatingLeavesTheFlag) {
    openDialog();
    // A star is chosen but never sent, so the flag must depend on the rate button and not on the
    // choice.
    tapStar(4);
    dialog->close(true);
    EXPECT_EQ(DataManager::getInstance()->getReviewFlg(), 0);
}
