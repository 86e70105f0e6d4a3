/*
 * Turns the arguments after "--apply" into one patch run and an exit status. The arguments become
 * ApplyOptions, the configuration file becomes a FilterConfig, and both together fill the
 * RunContext that the worker runs on. Each stage can stop the mode with a message on `err`, and
 * the order matters: arguments, configuration, context and report path are all settled before the
 * worker starts, so a refused run leaves the game as it was. Statuses follow the same split: 2 for
 * a refusal of what was asked, 1 for a failed run or report.
 */
#include "headless_apply.h"

#include <algorithm>
#include <string_view>

#include "overlayer/config/config_faults.h"
#include "console/console.h"
#include "overlayer/run/copy_refusal.h"
#include "overlayer/run/locked_console.h"
#include "overlayer/run/report_place.h"
#include "overlayer_text.h"
#include "overlayer/selection/patch_tree.h"
#include "overlayer/run/worker.h"
#include "platform/platform.h"

namespace {

// `text` cut at commas, pieces kept as they are.
std::vector<std::string> split_names(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // For "a,b" the first pass adds "a" and moves `start` to 2; no further comma is found, so the
  // line after the loop adds "b". Empty text therefore gives one empty name, not an empty list.
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    names.push_back(text.substr(start, comma - start));
  names.push_back(text.substr(start));
  return names;
}

void tick_all(TreeNode& node) {
  node.state = CheckState::checked;
  for (TreeNode& child : node.children) tick_all(child);
}

// Ticks the rule items named in `names` with everything below them, then
// gives the root its tick from theirs. False, with `err`, at the first
// unknown name.
bool tick_rules(TreeNode* root, const std::vector<std::string>& names, std::string& err) {
  for (const std::string& name : names) {
    bool found = false;
    if (root != nullptr) {
      for (TreeNode& item : root->children) {
        // There is no break after a match, so every item bearing the name is ticked.
        if (item.name != name) continue;
        tick_all(item);
        found = true;
      }
    }
    if (!found) {
      err = "未知的过滤规则：" + name;
      return false;
    }
  }
  // The root's state is derived, so it must come after all names are handled: one of two rules
  // ticked leaves it partially checked, both make it checked.
  if (root != nullptr) {
    std::vector<CheckState> states;
    for (const TreeNode& item : root->children) states.push_back(item.state);
    root->state = parent_check_state(states);
  }
  return true;
}

// Before anything runs: a report path inside the game folder or a patch
// folder is a bad command line (2); one that names a folder, device, FIFO or
// socket could never take the report (1). 0 when the report may go there.
int refuse_report_path(const ApplyOptions& options, std::FILE* err) {
  std::vector<std::string> patch_folders;
  // All listed patch folders count here, also those that --order leaves out of the run.
  for (const std::string& name : list_patch_folders(options.cn)) patch_folders.push_back(options.cn + "/" + name);
  const std::string refusal =
      report_place_refusal(report_place(*options.report, options.game, patch_folders), *options.report);
  if (!refusal.empty()) {
    write_to(err, "overlayer: " + refusal + "\n");
    return 2;
  }
  // Asked only once the place is accepted, so a folder inside a patch folder gives 2 rather than
  // 1.
  std::string problem;
  if (!platform::check_write_target(*options.report, problem)) {
    write_to(err, "overlayer: " + std::string(texts::overlayer::report_not_written) + problem + "\n" +
                      texts::overlayer::report_needs_a_file + "\n");
    return 1;
  }
  return 0;
}

}  // namespace

bool parse_apply_options(const std::vector<std::string>& args, ApplyOptions& options, std::string& err) {
  // Flags rather than a test for empty text, so an empty value still counts as given.
  bool have_cn = false, have_game = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--no-filter") {
      options.simple_filter = false;
      continue;
    }
    if (arg == "--dry-run") {
      options.dry_run = true;
      continue;
    }
    // Checked before a value is looked for, so an unknown last argument is reported as unknown and
    // not as lacking a value.
    if (arg != "--cn" && arg != "--game" && arg != "--order" && arg != "--rule" && arg != "--config" &&
        arg != "--report") {
      err = texts::command_line::unknown_argument(arg);
      return false;
    }
    if (i + 1 == args.size()) {
      err = texts::command_line::needs_value(arg);
      return false;
    }
    // Steps over the value, so the loop's own increment lands on the next option.
    const std::string& value = args[++i];
    // --rule is absent here because it may be repeated; its values add up in `options.rules`.
    const bool repeated = (arg == "--cn" && have_cn) || (arg == "--game" && have_game) ||
                          (arg == "--order" && options.order) || (arg == "--config" && options.config) ||
                          (arg == "--report" && options.report);
    if (repeated) {
      err = texts::command_line::given_twice(arg);
      return false;
    }
    if (arg == "--cn") {
      options.cn = value;
      have_cn = true;
    } else if (arg == "--game") {
      options.game = value;
      have_game = true;
    } else if (arg == "--order") {
      options.order = split_names(value);
    } else if (arg == "--rule") {
      options.rules.push_back(value);
    } else if (arg == "--report") {
      options.report = value;
    } else {
      // Only --config can reach this branch, as the check above lets no other name through.
      options.config = value;
    }
  }
  if (!have_cn || !have_game) {
    err = texts::command_line::both_needed("--cn", "--game");
    return false;
  }
  return true;
}

bool apply_context(const ApplyOptions& options, const FilterConfig& config, RunContext& context, std::string& err) {
  const std::vector<std::string> listed = list_patch_folders(options.cn);
  if (!can_copy(options.game, options.cn, !listed.empty(), err)) return false;

  std::vector<std::string> chosen = listed;
  if (options.order) {
    chosen = *options.order;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      // The search for a repeat covers only the names before position i: in "patch-a,patch-a" the
      // second one, at i = 1, is found at 0.
      const auto earlier = chosen.begin() + static_cast<std::ptrdiff_t>(i);
      if (std::find(listed.begin(), listed.end(), chosen[i]) == listed.end()) {
        err = "未知的汉化补丁目录：" + chosen[i];
        return false;
      }
      if (std::find(chosen.begin(), earlier, chosen[i]) != earlier) {
        err = "汉化补丁目录重复：" + chosen[i];
        return false;
      }
    }
  }

  // `paths` and `folders` run in parallel: entry i of both belongs to the i-th chosen folder.
  std::vector<std::string> paths;
  std::vector<std::vector<Package>> folders;
  for (const std::string& name : chosen) {
    paths.push_back(options.cn + "/" + name);
    folders.push_back(folder_packages(paths.back()));
  }
  fill_run_context(config.rules, options.game, std::move(paths),
                   package_tree(group_packages(folders, config.classify), config.rules), options.simple_filter,
                   context);
  // Without a rule tree the pointer is null; the call then succeeds only if no rule was named.
  return tick_rules(context.tree_items3 ? &*context.tree_items3 : nullptr, options.rules, err);
}

int headless_apply(const std::vector<std::string>& args, const std::string& program_dir, Console& out, std::FILE* err) {
  ApplyOptions options;
  std::string problem;
  if (!parse_apply_options(args, options, problem)) {
    write_to(err, "overlayer: " + problem + "\n" + kApplyUsage);
    return 2;
  }
  out.write(kStartLines);

  FilterConfig config;
  const ConfigFileState state =
      read_filter_config(options.config ? *options.config : filter_config_path(program_dir), config);
  // Only a file named by --config must exist; an absent default file does not end the mode here.
  if (options.config && state == ConfigFileState::absent) {
    write_to(err, "overlayer: " + std::string(texts::overlayer::config_file_missing) + *options.config + "\n");
    return 2;
  }
  // Faults in the configuration are reported, but the run goes on with what was read.
  if (!config.faults.empty())
    write_to(err, texts::overlayer::config_file_faulty + ("\n" + config_fault_text(config.faults) + "\n"));

  RunContext context;
  if (!apply_context(options, config, context, problem)) {
    write_to(err, "overlayer: 无法复制：" + problem + "\n");
    return 2;
  }
  if (options.report) {
    const int refused = refuse_report_path(options, err);
    if (refused != 0) return refused;
  }
  LockedConsole console(out);
  ApplyReport report(options.game, options.dry_run);
  RunOptions run_options;
  run_options.dry_run = options.dry_run;
  if (options.report) {
    // Only the address is handed over, so `report` has to outlive the worker's run.
    run_options.report = &report;
    // The report's entries wait beside its place rather than in memory; where
    // that cannot be, they are kept in memory.
    std::string unspooled;
    report.spool_beside(*options.report, unspooled);
  }
  const bool ok = run_patch_worker(
      context, [&](const std::string& text) { console.print("STATUS: " + text); }, console, WorkerPause(), run_options);
  out.flush();
  // Written whatever `ok` says, so a failed run still leaves its report; failing to write it gives
  // 1 even after a good run.
  if (options.report && !report.write(*options.report, problem)) {
    write_to(err, "overlayer: " + std::string(texts::overlayer::report_not_written) + problem + "\n");
    return 1;
  }
  return ok ? 0 : 1;
}
