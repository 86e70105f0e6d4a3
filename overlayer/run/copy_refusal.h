// The checks the patch applier makes before a run, in the window and in the
// headless apply alike.
#pragma once

#include <string>

// Why a run cannot start, or "" when it can: the first failing check of the
// game folder text, the Chinese folder text, whether the patch list has an
// entry, and whether the game folder holds an "en-US" language file.
std::string copy_refusal(const std::string& game, const std::string& cn, bool has_patch_folders);
