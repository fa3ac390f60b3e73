// Textures shared by path. Sprites made from the same file share one texture.
//
// Keys are normalised: a resource-relative path and the full path of the same file name one
// entry. Removing an entry only drops the cache's reference: sprites and frames that hold the
// texture keep drawing it, and a later addImage loads the file again.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture for `path`, loading it on first use; null (logged) when the file is
    // missing or undecodable.
    RefPtr<Texture> addImage(const std::string& path);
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

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace eng
