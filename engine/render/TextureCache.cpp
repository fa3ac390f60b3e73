#include "engine/render/TextureCache.h"

#include <filesystem>

#include "engine/platform/FileUtils.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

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

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture) textures_[normalizeKey(key)] = texture;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(normalizeKey(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(normalizeKey(key)); }

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
