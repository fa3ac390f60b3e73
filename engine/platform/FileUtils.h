// File access: resource search roots, the writable directory, reading and atomic writing.
//
// Path rules: an absolute path is used as it stands everywhere. A relative path names a
// resource when reading (fullPathForFilename, isFileExist, getStringFromFile, getDataFromFile,
// listFiles: the search roots are tried in order) and a file in the writable directory when
// writing or removing. Reads of a missing file return empty and log nothing: the caller knows
// whether that is a fault. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Absolute path of an existing regular file, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;
    std::vector<uint8_t> getDataFromFile(const std::string& path) const;

    // Replaces the file as a whole: a temporary file beside it is written, flushed to disk and
    // renamed over it, so a reader sees the old or the new contents, never a mix. Missing parent
    // directories are created; the file is readable by its owner only. False (with a log line)
    // on any failure; the old file then stays.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path);
    bool writeStringToFile(std::string_view text, const std::string& path);
    // False when there was nothing to remove or it could not be removed (logged).
    bool removeFile(const std::string& path);
    // Names (not paths) of the entries of a directory, sorted; empty when it does not exist.
    std::vector<std::string> listFiles(const std::string& dir) const;

    // Absolute, ending with "/" (a relative folder is taken from the working directory when it
    // is set). Default: $ZQ_WRITABLE_DIR, else $XDG_DATA_HOME/zq4/, else ~/.local/share/zq4/, else
    // the working directory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Resource roots, tried in order. Default: $ZQ_RESOURCES, else <executable dir>/../resources
    // when it exists, else the build's resource folder.
    void setSearchPaths(const std::vector<std::string>& roots);
    std::vector<std::string> getSearchPaths() const;

private:
    FileUtils();
    std::string writeTarget(const std::string& path) const;
    bool writeBytes(const void* data, size_t size, const std::string& path);

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace eng
