// The review dialog: five stars, then a rate button. Four or five stars open the store page and
// close the dialog; fewer stay in the game with a thank-you text. Either way the model's review
// flag is set, so the battle scene stops offering the dialog.
//
// Names on the dialog's content layer: "star_0".."star_4", "label" (the message), "menu" (the
// rate button's menu, hidden until a star is chosen).
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "screens/common/Modal.h"

class Review : public Modal {
public:
    static eng::RefPtr<Review> create() { return eng::makeRef<Review>(); }
    ~Review() override;

    // Builds the window and its content; call before adding the dialog to the dialog slot.
    void show();

    // 0 before a star is chosen, 1..5 once one is, -1 after rating.
    int getRating() const { return rating; }

    // The app's package identifier on the store (a build setting).
    static std::string storePackageId();

    static constexpr int kStars = 5;

private:
    void starTapped(int i);
    void rateTapped();

    int rating = 0;
};
