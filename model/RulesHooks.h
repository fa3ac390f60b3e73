// Seams between the game rules and their neighbours: the text tables the formulas read
// (tests install fixture tables) and the texture cache the monster line-up clears.
#pragma once

#include <functional>
#include <string>

class TranslateManager;

namespace rules {

// The tables the formulas read: TranslateManager::getInstance() unless a test installed others.
const TranslateManager& textTables();
// Tests: read these tables instead (nullptr restores the shared instance).
void setTextTables(const TranslateManager* tables);

// Drops the texture of a monster image ("mob/" + name) when its line-up is replaced.
void removeMobTexture(const std::string& name);
// Tests: observe the removals instead (an empty function restores the texture cache).
void setMobTextureRemover(std::function<void(const std::string& key)> remover);

}  // namespace rules
