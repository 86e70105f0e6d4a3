// The first lines of the status page: how much of the game will show
// Chinese after a build from the current collections, and the one thing to
// do next.
#pragma once

#include <string>

#include "text_status.h"

// The texts that a build from the current collections shows in Chinese: a
// current final pair, else an official text, else a current machine
// translation (the build's answers to use the official and machine texts
// being yes).
std::size_t texts_shown_in_chinese(const StatusCounts& counts);

// `part` of `whole` in per cent with one decimal, rounded down so that
// "100.0%" means all of it ("0.0%" for an empty whole).
std::string percent_down(std::size_t part, std::size_t whole);

// The one next step, the most pressing first: no English texts (harvester),
// corrections typed into the workbooks but not stored (finalizer), final
// translations made for an older English (review), findings (review), texts
// without a current machine translation (autotrans), texts a build would
// show in English (review), and otherwise the build.
std::string next_step(const WorkStatus& status);
