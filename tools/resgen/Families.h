// Each family of resources adds the jobs that draw it; jobs run on a few worker threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/resgen/Output.h"

namespace resgen {

// The system fonts the generator draws with; the Japanese one is also shipped as the game font.
inline constexpr const char* kJapaneseFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
inline constexpr const char* kLatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

using Job = std::function<void()>;
using Jobs = std::vector<Job>;

void fontJobs(Output& out, Jobs& jobs);        // game font copy, bitmap font
void mainUiJobs(Output& out, Jobs& jobs);      // sheet main
void panelUiJobs(Output& out, Jobs& jobs);     // sheet main2
void monsterJobs(Output& out, Jobs& jobs);     // mob/*.png
void heroJobs(Output& out, Jobs& jobs);        // players0, avatar0
void companionJobs(Output& out, Jobs& jobs);   // avatar_m0, avatar_m1
void backgroundJobs(Output& out, Jobs& jobs);  // bg sheets, skies, footer
void storyJobs(Output& out, Jobs& jobs);       // sheet story
void fileArtJobs(Output& out, Jobs& jobs);     // splash, backdrops, hints, particles
void soundJobs(Output& out, Jobs& jobs);       // bgm, se, voice

// Contact picture of a battle screen with background b (after the families ran).
void writeBattleMockup(Output& out, int background);
// Contact pictures with the names the game shows (after the families ran).
void writeNamedSheets(Output& out);
void writeAreaSheet(Output& out);

// Draws monster `name` filling a box (the splash, the story bosses, the contact sheets; the
// battle pictures place it in their right part instead).
void drawMonster(cairo_t* cr, const std::string& name, double x, double y, double size);

}  // namespace resgen
