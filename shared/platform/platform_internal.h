// What the operating-system halves of the platform layer share: error
// wording, the test fault hook and the naming of temporary files. Private to
// shared/platform.
#pragma once

#include <string>
#include <string_view>
#include <filesystem>
#include <utility>

#include "platform.h"
#include "texts/texts.h"

namespace platform::detail {

std::filesystem::path to_path(const std::string& utf8);
// What failed, on which path, and the operating system's reason `error`
// (an errno value), in the player's words of texts/texts.h.
std::string describe_errno(int error, texts::FileStep step, const std::string& path);

// True when a test made `operation` on `path` fail (set_fault_hook).
bool refused(Operation operation, const std::string& path);

// Why the folder, FIFO, device or socket at `path` is not written over.
std::string not_replaceable(const std::string& path, bool directory);
std::string too_large(const std::string& path);

// Splits `path` into its folder (with the final "/", or empty) and base name.
std::pair<std::string, std::string> split_folder(const std::string& path);

// Whether the process `id` still runs, and this process's id; each half
// defines them.
bool process_alive(unsigned long id);
unsigned long current_process();

// Makes the folder `path` when only its last level is missing; false
// otherwise (make_folders then makes every level).
bool make_last_folder(const std::string& path);

// A fresh temporary name beside the file `folder` + `base`.
std::string temp_name(const std::string& folder, const std::string& base);

// Removes what killed writes of the same target left in `folder`: temporary
// files with the target's tag whose process has ended. Files of running
// processes (this one included) stay, and so does anything unreadable.
void remove_leftovers(const std::string& folder, const std::string& base);

}  // namespace platform::detail
