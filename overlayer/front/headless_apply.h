// The headless apply of the patch applier: the run a window would start,
// without a window or a display.
//
//   overlayer --apply --cn DIR --game DIR [--order NAME,NAME,...]
//             [--rule NAME]... [--no-filter] [--config FILE]
//             [--dry-run] [--report FILE]
//
// The patch folders are those the window would list, all ticked, in listing
// order, or exactly the ones named by --order in that order. The package tree
// is the window's with every category and package ticked; of the exclusion
// rules only those named by --rule are ticked, each with everything below it.
// The window's checks before a run apply. Console lines are those of an
// interactive run; each report of the worker is a line "STATUS: text".
// --dry-run goes through the same run and writes no game file; --report
// writes the run's key-by-key report (apply_report.h) to FILE when the run
// is over. FILE may not lie in the game folder or a patch folder, and must
// be a regular file or none yet.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "overlayer/config/filter_config.h"
#include "overlayer/selection/run_context.h"

struct ApplyOptions {
  std::string cn;                                 // the Chinese folder (patch folders inside)
  std::string game;                               // the game folder
  std::optional<std::vector<std::string>> order;  // patch folder names, top to bottom
  std::vector<std::string> rules;                 // displayed names of the rules to tick
  bool simple_filter = true;
  std::optional<std::string> config;  // replaces the configuration beside the program
  bool dry_run = false;               // write no game file
  std::optional<std::string> report;  // where the report goes
};

// Reads the arguments that follow "--apply". False, with `err` saying why,
// for a missing, unknown or repeated option or a missing value.
bool parse_apply_options(const std::vector<std::string>& args, ApplyOptions& options, std::string& err);

// Fills `context` as the window would for `options` and the configuration
// `config`. False, with `err` saying why the run cannot start: the window's
// refusal, an unknown or repeated patch folder name or an unknown rule name.
bool apply_context(const ApplyOptions& options, const FilterConfig& config, RunContext& context, std::string& err);

// The whole mode: 2 for bad arguments, a missing --config file, a refused
// run or a report path in the game folder or a patch folder (the reason on
// `err`, nothing run or written); 1 when the report path names a folder,
// device, FIFO or socket (nothing run either), the run failed outside its
// tasks or the report cannot be written; 0 when it went through.
// `program_dir` holds the default configuration.
int headless_apply(const std::vector<std::string>& args, const std::string& program_dir, Console& out, std::FILE* err);
