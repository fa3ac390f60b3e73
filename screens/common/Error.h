// A notice dialog on the dialog base: a warning frame with "ERROR", a message and a close
// button. Nothing in the game opens it yet.
#pragma once

#include "screens/common/Modal.h"

class Error : public Modal {
public:
    enum class Code { Network = 0, Clock = 1 };

    static eng::RefPtr<Error> create() { return eng::makeRef<Error>(); }
    void showWindow(Code code);

    // The message shown for a code.
    static const char* message(Code code);
};
