// Desktop entry point. Until the first scene exists this only proves the build links.
#include "engine/base/Log.h"

int main() {
    eng::log("zq4: nothing to run yet");
    return 0;
}
