#include "headless_apply.h"

#include <algorithm>
#include <string_view>

#include "config_faults.h"
#include "copy_refusal.h"
#include "locked_console.h"
#include "overlayer_text.h"
#include "patch_tree.h"
#include "worker.h"

namespace {

void write_to(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// `text` cut at commas, pieces kept as they are.
std::vector<std::string> split_names(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    names.push_back(text.substr(start, comma - start));
  names.push_back(text.substr(start));
  return names;
}

CapturedNode captured(const TreeNode& node) {
  CapturedNode c;
  c.text0 = node.text0;
  c.text1 = node.text1;
  c.state = node.state;
  for (const TreeNode& child : node.children) c.children.push_back(captured(child));
  return c;
}

void tick_all(CapturedNode& node) {
  node.state = CheckState::checked;
  for (CapturedNode& child : node.children) tick_all(child);
}

// Ticks the rule items named in `names` with everything below them, then
// gives the root its tick from theirs. "" or the first unknown name.
std::string tick_rules(CapturedNode* root, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    bool found = false;
    if (root != nullptr) {
      for (CapturedNode& item : root->children) {
        if (item.text0 != name) continue;
        tick_all(item);
        found = true;
      }
    }
    if (!found) return "未知的过滤规则：" + name;
  }
  if (root != nullptr) {
    std::vector<CheckState> states;
    for (const CapturedNode& item : root->children) states.push_back(item.state);
    root->state = parent_check_state(states);
  }
  return std::string();
}

}  // namespace

bool parse_apply_options(const std::vector<std::string>& args, ApplyOptions& options, std::string& err) {
  bool have_cn = false, have_game = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--no-filter") {
      options.simple_filter = false;
      continue;
    }
    if (arg != "--cn" && arg != "--game" && arg != "--order" && arg != "--rule" && arg != "--config") {
      err = "unknown argument: " + arg;
      return false;
    }
    if (i + 1 == args.size()) {
      err = arg + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    const bool repeated = (arg == "--cn" && have_cn) || (arg == "--game" && have_game) ||
                          (arg == "--order" && options.order) || (arg == "--config" && options.config);
    if (repeated) {
      err = arg + " given twice";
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
    } else {
      options.config = value;
    }
  }
  if (!have_cn || !have_game) {
    err = "--cn and --game are needed";
    return false;
  }
  return true;
}

std::string apply_context(const ApplyOptions& options, const FilterConfig& config, RunContext& context) {
  const std::vector<std::string> listed = list_patch_folders(options.cn);
  const std::string refusal = copy_refusal(options.game, options.cn, !listed.empty());
  if (!refusal.empty()) return refusal;

  std::vector<std::string> chosen = listed;
  if (options.order) {
    chosen = *options.order;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      if (std::find(listed.begin(), listed.end(), chosen[i]) == listed.end()) return "未知的汉化补丁目录：" + chosen[i];
      if (std::find(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(i), chosen[i]) !=
          chosen.begin() + static_cast<std::ptrdiff_t>(i))
        return "汉化补丁目录重复：" + chosen[i];
    }
  }

  context = RunContext();
  context.ini_un_translate = config.rules;
  context.mfs_path = options.game;
  context.checkBox1 = options.simple_filter;
  std::vector<std::vector<Package>> folders;
  for (const std::string& name : chosen) {
    context.treeWidget_3.push_back(options.cn + "/" + name);
    folders.push_back(folder_packages(context.treeWidget_3.back()));
  }
  for (const TreeNode& root : package_tree(group_packages(folders, config.classify), config.rules)) {
    if (root.text0 == kRecognisedRoot) context.tree_items1 = captured(root);
    if (root.text0 == kUnclassifiedRoot) context.tree_items2 = captured(root);
    if (root.text0 == kRulesRoot) context.tree_items3 = captured(root);
  }
  return tick_rules(context.tree_items3 ? &*context.tree_items3 : nullptr, options.rules);
}

int headless_apply(const std::vector<std::string>& args, const std::string& program_dir, Console& out,
                   std::FILE* err) {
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
  if (options.config && state == ConfigFileState::absent) {
    write_to(err, "overlayer: 配置文件不存在：" + *options.config + "\n");
    return 2;
  }
  if (!config.faults.empty()) write_to(err, "配置文件有误\n" + config_fault_text(config.faults) + "\n");

  RunContext context;
  problem = apply_context(options, config, context);
  if (!problem.empty()) {
    write_to(err, "overlayer: 无法复制：" + problem + "\n");
    return 2;
  }
  LockedConsole console(out);
  const bool ok = run_patch_worker(context, [&](const std::string& text) { console.print("STATUS: " + text); }, console);
  out.flush();
  return ok ? 0 : 1;
}
