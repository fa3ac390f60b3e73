/*
 * Finds files to read in an ordered list of root folders and writes files below one writable
 * folder; a path starting with a slash bypasses both. Reads resolve their name through
 * fullPathForFilename and give an empty result for a missing file, while writes and removals
 * resolve it through writeTarget. New content goes to a temporary file that is renamed over the
 * target, so a reader sees the old or the new file whole. The mutex guards only the two folder
 * settings; the getters return copies and file work runs outside the lock.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// An empty folder stays empty; adding a slash would turn it into the filesystem root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// The error_code overload makes a missing or unreachable path return false instead of throwing.
// Directories do not count as files.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// An unset variable and an empty one look alike to the callers, so both fall through to the next
// choice.
std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// A relative folder is taken from the working directory once, here: a relative writable path
// would otherwise name a resource when read (see FileUtils.h) and the save would not be found.
std::string absoluteDir(const std::string& dir) {
    std::error_code ec;
    fs::path full = fs::absolute(dir, ec);
    // If the working directory cannot be read, the folder is kept as given. Otherwise "./" in /a/b
    // becomes /a/b/./ and is normalised to /a/b/.
    return withSlash(ec ? dir : full.lexically_normal().string());
}

std::string defaultWritablePath() {
    if (auto dir = envOr("ZQ_WRITABLE_DIR"); !dir.empty()) return absoluteDir(dir);
    if (auto xdg = envOr("XDG_DATA_HOME"); !xdg.empty()) return absoluteDir(withSlash(xdg) + "zq4/");
    if (auto home = envOr("HOME"); !home.empty()) return absoluteDir(withSlash(home) + ".local/share/zq4/");
    return absoluteDir("./");
}

std::string defaultResourceRoot() {
    if (auto dir = envOr("ZQ_RESOURCES"); !dir.empty()) return withSlash(dir);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Goes two levels up from the executable: /opt/app/bin/game looks for /opt/app/resources.
        fs::path beside = exe.parent_path().parent_path() / "resources";
        if (fs::is_directory(beside, ec)) return withSlash(beside.string());
    }
#ifdef ZQ_RESOURCE_DIR
    return withSlash(ZQ_RESOURCE_DIR);
#else
    return "./";
#endif
}

template <class Container>
bool readWhole(const std::string& path, Container& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log("FileUtils: read error in %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

// Writes all of `size` bytes to fd, retrying short writes.
bool writeAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Syncing the folder makes the rename itself last through a crash. A folder that cannot be opened
// is skipped, as the file is already in place.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : searchPaths_{defaultResourceRoot()}, writablePath_(defaultWritablePath()) {}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // An absolute path that names no file is not tried against the roots.
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : std::string();
    // The first root that has the file wins, so earlier roots override later ones. The loop runs
    // over a copy, so another thread may change the list meanwhile.
    for (const auto& root : getSearchPaths()) {
        // Plain joining works because each stored root already ends in a slash.
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !fullPathForFilename(path).empty();
}

// A missing file and an empty one both give an empty string; isFileExist tells them apart.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string text;
    if (auto full = fullPathForFilename(path); !full.empty()) readWhole(full, text);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::vector<uint8_t> data;
    if (auto full = fullPathForFilename(path); !full.empty()) readWhole(full, data);
    return data;
}

std::string FileUtils::writeTarget(const std::string& path) const {
    return isAbsolute(path) ? path : getWritablePath() + path;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& path) {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeBytes(const void* data, size_t size, const std::string& path) {
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file name", path.c_str());
        return false;
    }
    std::string target = writeTarget(path);
    fs::path parent = fs::path(target).parent_path();
    std::error_code ec;
    // Existing folders are no error here, so this also serves the usual case where the parent is
    // already there.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        log("FileUtils: cannot create directory %s: %s", parent.c_str(), ec.message().c_str());
        return false;
    }
    // mkstemp gives every writer its own temporary name, so concurrent writers never collide.
    std::string tmp = target + ".tmp-XXXXXX";
    // The temporary file lies beside the target because rename cannot cross filesystems. mkstemp
    // fills in the X characters, so `tmp` holds the real name from here on.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a crash could leave the final name pointing
    // at incomplete content.
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int err = errno;
    // close stands on the left so that it runs even after a failed write and the descriptor is not
    // leaked.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        log("FileUtils: cannot write %s: %s", target.c_str(), std::strerror(err));
        return false;
    }
    syncDirectory(parent.string());
    return true;
}

bool FileUtils::removeFile(const std::string& path) {
    // Resolved like a write, so a relative name refers to the writable folder and not to the
    // search roots.
    std::string target = writeTarget(path);
    std::error_code ec;
    // A missing file or a directory returns false without a log line.
    if (!fs::is_regular_file(target, ec)) return false;
    if (!fs::remove(target, ec)) {
        log("FileUtils: cannot remove %s: %s", target.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
    std::vector<std::string> roots;
    if (isAbsolute(dir)) {
        roots.push_back(dir);
    } else {
        for (const auto& root : getSearchPaths()) roots.push_back(root + dir);
    }
    std::vector<std::string> names;
    for (const auto& d : roots) {
        std::error_code ec;
        if (!fs::is_directory(d, ec)) continue;
        for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) {
            names.push_back(it->path().filename().string());
        }
        // Only the first root that has the folder is listed; the same folder in later roots is not
        // merged in.
        break;
    }
    // Directory iteration has no defined order, so sorting gives callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty folder is stored as it is, and relative writes then go to the working directory of
    // the moment.
    writablePath_ = dir.empty() ? std::string() : absoluteDir(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& roots) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    // Adds the slash that fullPathForFilename and listFiles count on when they join names.
    for (const auto& r : roots) searchPaths_.push_back(withSlash(r));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

}  // namespace eng
