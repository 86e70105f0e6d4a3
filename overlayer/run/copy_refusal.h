// The checks the patch applier makes before a run, in the window and in the
// headless apply alike.
#pragma once

#include <string>

// True when a run can start. False, with `refusal` saying why, at the first
// failing check of the game folder text, the Chinese folder text, whether
// the patch list has an entry, and whether the game folder holds an "en-US"
// language file.
bool can_copy(const std::string& game, const std::string& cn, bool has_patch_folders, std::string& refusal);
