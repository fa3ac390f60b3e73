// The save folder claimed for this run of the game: it must be a folder the game can write, and
// only one copy of the game may play from it at a time.
//
// The claim is an exclusive flock on "zq4.lock" in the folder, held until the process ends. The
// kernel lets go of it however the process ends, so a game that crashed or was killed never
// blocks the next start.
#pragma once

#include <string>

class SaveFolder {
public:
    static constexpr const char* kLockFile = "zq4.lock";

    // Makes the folder when it is missing and claims it. False, after one log line that names
    // the folder, when it cannot be written or another copy of the game holds it.
    static bool claim(const std::string& dir);

private:
    static bool isWritable(const std::string& dir, std::string& why);
};
