#include "app/SaveFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace {

void logNotWritable(const std::string& dir, const std::string& why) {
    eng::log("zq4: the save folder %s cannot be written (%s); choose another with ZQ_WRITABLE_DIR",
             dir.c_str(), why.c_str());
}

}  // namespace

// Making a file is the only sure test: permission bits say nothing on a read-only file system,
// nor for root. A full disk is no reason to stop: the game plays on and each save that does not
// fit says so and keeps the previous one.
bool SaveFolder::isWritable(const std::string& dir, std::string& why) {
    std::error_code error;
    // Without its final "/", a file of that name is found as what it is.
    std::string bare = dir;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    const bool present = std::filesystem::exists(bare, error);
    if (present && !std::filesystem::is_directory(bare, error)) {
        why = "not a folder";
        return false;
    }
    if (!present) std::filesystem::create_directories(dir, error);
    if (error) {
        why = error.message();
        return false;
    }
    std::string probe = dir + ".write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return errno == ENOSPC || errno == EDQUOT;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool SaveFolder::claim(const std::string& dir) {
    std::string why;
    if (!isWritable(dir, why)) {
        logNotWritable(dir, why);
        return false;
    }
    // Never closed: the lock lasts as long as the process. Close-on-exec, so that a program the
    // game starts (a browser) does not hold it after the game has ended.
    const std::string path = dir + kLockFile;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == ENOSPC || errno == EDQUOT)) {
        eng::log("zq4: the save folder %s is full; the game plays without its claim on it", dir.c_str());
        return true;
    }
    if (fd < 0) {
        logNotWritable(dir, std::strerror(errno));
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            eng::log("zq4: another copy of the game is playing from the save folder %s; close it first",
                     dir.c_str());
        } else {
            eng::log("zq4: the save folder %s cannot be locked (%s)", dir.c_str(), std::strerror(errno));
        }
        ::close(fd);
        return false;
    }
    return true;
}
