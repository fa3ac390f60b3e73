/*
 * Routes text-table reads and mob texture removal either to the shared singletons or to installed
 * replacements, chosen afresh on every call.
 */
#include "model/RulesHooks.h"

#include "engine/render/TextureCache.h"
#include "services/TranslateManager.h"

namespace rules {
namespace {

// Borrowed, not owned: installed tables must outlive their use here.
const TranslateManager* installedTables = nullptr;

std::function<void(const std::string&)>& textureRemover() {
    static std::function<void(const std::string&)> remover;
    return remover;
}

}  // namespace

const TranslateManager& textTables() {
    return installedTables != nullptr ? *installedTables : *TranslateManager::getInstance();
}

void setTextTables(const TranslateManager* tables) {
    installedTables = tables;
}

void removeMobTexture(const std::string& name) {
    // The prefix is added before the branch, so a replacement remover receives the full key, such
    // as "mob/x" for "x".
    const std::string key = "mob/" + name;
    if (textureRemover()) {
        textureRemover()(key);
        return;
    }
    eng::TextureCache::getInstance()->removeTextureForKey(key);
}

void setMobTextureRemover(std::function<void(const std::string& key)> remover) {
    textureRemover() = std::move(remover);
}

}  // namespace rules
