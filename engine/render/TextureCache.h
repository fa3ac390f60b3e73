// Textures shared by path. Sprites made from the same file share one texture.
//
// Keys are normalised: a resource-relative path and the full path of the same file name one
// entry. Removing an entry only drops the cache's reference: sprites and frames that hold the
// texture keep drawing it, and a later addImage loads the file again.
//
// addImageAsync decodes on one worker thread, so a large image wanted soon (the next area's
// background) costs the frame that shows it nothing but its upload; addImages decodes a batch
// wanted now on several.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture for `path`, loading it on first use; null (logged) when the file is
    // missing or undecodable.
    RefPtr<Texture> addImage(const std::string& path);
    // Loads every path not cached yet, decoding them side by side on worker threads, and returns
    // once all are cached (an unreadable one logged and left out): a batch of images needed in the
    // same frame costs about the time of the largest instead of the sum.
    void addImages(const std::vector<std::string>& paths);
    // Decoded off the main thread: the texture is cached in the first frame after its decoding
    // ends (the main-thread queue's drain), then `done` (may be empty) gets it, or null (logged)
    // for a missing or undecodable file. An already cached path calls `done` at once. A path
    // asked for twice is decoded once; an addImage meanwhile loads it itself, and the cache keeps
    // that texture. removeAllTextures drops what is still under way, callbacks too.
    using AsyncDone = std::function<void(Texture*)>;
    void addImageAsync(const std::string& path, AsyncDone done = {});
    // Paths whose asynchronous decoding has not yet reached the cache.
    size_t getPendingCount() const { return pending_.size(); }
    // Caches a texture made elsewhere under `key` (replacing any entry of that key).
    void addTexture(const std::string& key, Texture* texture);
    // Null when nothing is cached under the key.
    RefPtr<Texture> getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // The key a path is filed under: the tidied full path of an existing file, else the path
    // itself tidied ("./", ".." and repeated slashes resolved).
    static std::string normalizeKey(const std::string& path);

    ~TextureCache();

private:
    TextureCache();
    struct Job {
        std::string key, fullPath;
        unsigned generation;
    };
    void workerLoop();
    void finishAsync(const Job& job, Texture::Decoded decoded, bool ok);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // Main thread only: callbacks of each path under way, and the count removeAllTextures bumps.
    std::unordered_map<std::string, std::vector<AsyncDone>> pending_;
    unsigned generation_ = 0;
    // Shared with the worker.
    std::mutex jobsMutex_;
    std::condition_variable jobsReady_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // started by the first asynchronous load
};

}  // namespace eng
