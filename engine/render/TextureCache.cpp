/*
 * Keeps textures by normalized path and loads them in three ways: on the calling thread, as a
 * batch shared among helper threads, or through one background worker. Threads other than the
 * caller's only decode; textures are created and the map is changed by the calling thread or by
 * finishAsync, which the worker posts to the main thread queue. The mutex guards only the job
 * queue and the stop flag, so textures_, pending_ and generation_ must stay on one thread.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// The queue the worker posts to is made first, so that it is destroyed after the cache has
// joined the worker.
TextureCache::TextureCache() {
    MainThreadQueue::getInstance();
}

TextureCache::~TextureCache() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. Queued jobs are dropped, but a decode already running is
        // finished before the join returns.
        std::lock_guard<std::mutex> lock(jobsMutex_);
        stopping_ = true;
        jobs_.clear();
    }
    jobsReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Different spellings of one path share a key: "a/./b.png" and "a/b.png" both tidy to "a/b.png"
// before the lookup. A name that resolves to no file keeps its tidied form, so textures added
// under made-up keys can be found too.
std::string TextureCache::normalizeKey(const std::string& path) {
    std::string tidy = std::filesystem::path(path).lexically_normal().string();
    std::string full = FileUtils::getInstance()->fullPathForFilename(tidy);
    return full.empty() ? tidy : std::filesystem::path(full).lexically_normal().string();
}

RefPtr<Texture> TextureCache::addImage(const std::string& path) {
    std::string key = normalizeKey(path);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    RefPtr<Texture> texture = Texture::createWithFile(path);
    if (texture) textures_[key] = texture;
    return texture;
}

void TextureCache::addImages(const std::vector<std::string>& paths) {
    struct Item {
        std::string key, fullPath;
        Texture::Decoded decoded;
        bool ok = false;
    };
    std::vector<Item> items;
    for (const std::string& path : paths) {
        std::string key = normalizeKey(path);
        // Skips pictures already cached and repeats within the batch, so no file is decoded twice
        // here.
        if (textures_.count(key) ||
            std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.key == key; }))
            continue;
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        if (full.empty()) {
            log("TextureCache: no image file \"%s\"", path.c_str());
            continue;
        }
        items.push_back({std::move(key), std::move(full), {}, false});
    }
    if (items.empty()) return;
    std::atomic<size_t> next{0};
    auto decodeSome = [&items, &next] {
        // The atomic increment gives each index to exactly one thread, so every item is written by
        // a single thread without a lock.
        for (size_t i; (i = next++) < items.size();)
            items[i].ok = Texture::decodeFile(items[i].fullPath, items[i].decoded);
    };
    // The calling thread decodes as well, hence the minus one: 10 items on 4 cores give 3 helpers,
    // and a single item gives none. The core count may be reported as 0 when unknown, which is
    // raised to 1 to keep the subtraction from wrapping.
    const size_t helpers =
        std::min<size_t>(items.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    try {
        for (size_t h = 0; h < helpers; ++h)
            threads.emplace_back([&decodeSome] {
                decodeSome();
                SDL_TLSCleanup();  // a failed decode leaves SDL's error text on this thread
            });
    } catch (const std::system_error&) {
        // Fewer helpers: the calling thread decodes the rest.
    }
    decodeSome();
    // Joining makes the helpers' results visible here and must come before the items are read or
    // go out of scope.
    for (std::thread& thread : threads) thread.join();
    for (Item& item : items) {
        if (!item.ok) continue;
        if (RefPtr<Texture> texture = Texture::createWithDecoded(std::move(item.decoded), item.fullPath))
            textures_[item.key] = texture;
    }
}

// The callback runs before this returns when the texture is cached or the file is missing, and
// later from finishAsync otherwise. Requests for a key already being loaded add their callback to
// the waiting list instead of queuing another decode.
void TextureCache::addImageAsync(const std::string& path, AsyncDone done) {
    const std::string key = normalizeKey(path);
    if (auto it = textures_.find(key); it != textures_.end()) {
        if (done) done(it->second.get());
        return;
    }
    if (auto it = pending_.find(key); it != pending_.end()) {
        if (done) it->second.push_back(std::move(done));
        return;
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("TextureCache: no image file \"%s\"", path.c_str());
        if (done) done(nullptr);
        return;
    }
    // The entry is made even without a callback, because finishAsync discards a result whose key
    // is not pending.
    std::vector<AsyncDone>& callbacks = pending_[key];
    if (done) callbacks.push_back(std::move(done));
    {
        std::lock_guard<std::mutex> lock(jobsMutex_);
        jobs_.push_back({key, full, generation_});
    }
    // The worker starts with the first job and is then kept for later ones.
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    jobsReady_.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(jobsMutex_);
            jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping is tested before the queue, so the worker leaves even if jobs remain.
            if (stopping_) {
                // SDL keeps an error text for each thread that failed a call; a thread SDL did
                // not make frees it itself.
                SDL_TLSCleanup();
                return;
            }
            // The job is taken out under the lock, but decoding happens after it is released, so
            // new requests are not held up by a slow file.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        auto decoded = std::make_shared<Texture::Decoded>();
        const bool ok = Texture::decodeFile(job.fullPath, *decoded);
        MainThreadQueue::getInstance()->post([job = std::move(job), decoded, ok] {
            TextureCache::getInstance()->finishAsync(job, std::move(*decoded), ok);
        });
    }
}

void TextureCache::finishAsync(const Job& job, Texture::Decoded decoded, bool ok) {
    if (job.generation != generation_) return;  // dropped by removeAllTextures
    const std::string& key = job.key;
    auto pending = pending_.find(key);
    if (pending == pending_.end()) return;
    // The callbacks are moved out and the entry erased before any of them runs, so a callback may
    // itself request or remove textures without disturbing this loop. The local reference keeps
    // the texture alive until the last one returns. After a failed decode with nothing cached,
    // they receive null.
    std::vector<AsyncDone> callbacks = std::move(pending->second);
    pending_.erase(pending);
    RefPtr<Texture> texture;
    if (auto cached = textures_.find(key); cached != textures_.end()) {
        texture = cached->second;  // an addImage got there first
    } else if (ok) {
        texture = Texture::createWithDecoded(std::move(decoded), job.fullPath);
        if (texture) textures_[key] = texture;
    }
    for (AsyncDone& done : callbacks) done(texture.get());
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture) textures_[normalizeKey(key)] = texture;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(normalizeKey(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(normalizeKey(key));
}

void TextureCache::removeTexture(Texture* texture) {
    // Walks the whole map, since one texture may be stored under several keys.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    pending_.clear();
    // Jobs still queued or decoding carry the old number, so finishAsync drops their results and
    // their callbacks are never called. A new request for the same path gets a new job.
    ++generation_;
}

}  // namespace eng
