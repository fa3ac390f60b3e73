#include "screens/common/CButton.h"

// The callback goes first: whatever it captures must not outlive the widget's teardown.
CButton::~CButton() {
    callback = nullptr;
}

void CButton::update(float) {
    if (callback) callback();
}
