/*
 * Job builders that add nothing, for linking in place of real ones such as storyJobs in
 * StoryArt.cpp.
 */
#include "tools/resgen/Families.h"
namespace resgen {
void panelUiJobs(Output&, Jobs&) {}
void storyJobs(Output&, Jobs&) {}
void fileArtJobs(Output&, Jobs&) {}
}
