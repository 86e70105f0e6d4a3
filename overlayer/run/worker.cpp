#include "worker.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "patch_task.h"
#include "bao_bao_1/language_package.h"
#include "overlayer/selection/keyed_list.h"
#include "platform/platform.h"
#include "bao_bao_1/search_all_dir.h"
#include "overlayer/selection/selection.h"
#include "texts/texts.h"
#include "threads/task_pool.h"

namespace {

constexpr std::size_t kThreads = 8;

struct TableEntry {
  std::string patch_file;
  std::string game_file;
  NameList patterns;
  NameList rule_names;  // the rule of each pattern
};

// The files at or below `folder` whose base name contains "en-US.locPak",
// into `files`. False, with `err`, when the folder itself cannot be listed; a
// folder below it that cannot be listed is added to `unlisted` and skipped.
bool language_files(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& unlisted,
                    std::string& err) {
  std::vector<std::string> failures;
  bool listed = false;
  files = search_all_dir(folder, english_file_name, nullptr, {&failures, &listed});
  if (!listed) {
    // Not a folder at all: the listing says why, as for a folder it refused.
    if (failures.empty())
      platform::list_directory(
          folder, [](std::string_view, platform::EntryType) {}, nullptr, err);
    else
      err = failures.front();
    files.clear();
    return false;
  }
  unlisted.insert(unlisted.end(), failures.begin(), failures.end());
  return true;
}

// The failure of a run whose walks skipped `unlisted` folders: their packages
// were never patched.
std::string unlisted_failure(const std::vector<std::string>& unlisted) {
  return texts::overlayer::folders_not_listed(unlisted.size());
}

// One run over its patch folders; the counts carry over from folder to folder.
class PatchRun {
 public:
  PatchRun(const RunContext& context, const WorkerReport& report, LockedConsole& console, const WorkerPause& pause,
           const RunOptions& options)
      : context_(context), report_(report), console_(console), pause_(pause), options_(options) {}

  // The folders the walks could not list, each already reported.
  const std::vector<std::string>& unlisted() const { return unlisted_; }

  // False, with `err`, when the game folder or a patch folder cannot be listed.
  bool go(std::string& err) {
    selection_ = collect_selection(context_, progress_, report_);
    std::vector<std::string> files;
    if (!walk(context_.mfs_path, files, err)) return false;
    for (std::string& file : files) {
      std::string key = package_key_of(file);
      game_files_.emplace(std::move(key), std::move(file));  // the first of a key stays
    }
    for (const std::string& folder : context_.treeWidget_3) {
      // No later folder reads what the last one would write.
      dry_files_.keeping = &folder != &context_.treeWidget_3.back();
      if (options_.report != nullptr) options_.report->begin_folder(folder);
      if (!apply_folder(folder, err)) return false;
    }
    return true;
  }

 private:
  void report_progress() { report_(progress_text(progress_)); }

  // language_files, with an error report for every folder below that cannot be listed.
  bool walk(const std::string& folder, std::vector<std::string>& files, std::string& err) {
    const std::size_t before = unlisted_.size();
    if (!language_files(folder, files, unlisted_, err)) return false;
    for (std::size_t i = before; i < unlisted_.size(); ++i) console_.error_report(unlisted_[i]);
    return true;
  }

  bool apply_folder(const std::string& folder, std::string& err) {
    std::vector<std::string> found;
    if (!walk(folder, found, err)) return false;
    std::unordered_map<std::string, std::vector<std::string>> patch_files;  // by key, in search order
    for (std::string& file : found) patch_files[package_key_of(file)].push_back(std::move(file));
    // The tasks of the folder by package key; a later file of a key replaces
    // the earlier one at its place.
    KeyedList<TableEntry> table;
    const auto put = [&](const std::string& key, const std::string* category) {
      const auto files = patch_files.find(key);
      const auto game = game_files_.find(key);
      if (files == patch_files.end()) return;
      if (game == game_files_.end()) {
        if (options_.report != nullptr) options_.report->package_game_lacks(key);
        return;
      }
      NameList rule_names;
      const NameList patterns = exclusion_patterns(key, category, selection_, context_.ini_un_translate, &rule_names);
      for (const std::string& file : files->second)
        table.put(key, TableEntry{file, game->second, patterns, rule_names});
    };

    progress_.known += selection_.categorised.size();
    report_progress();
    for (const auto& [category, keys] : selection_.categorised) {
      for (const std::string& key : keys) put(key, &category);
      ++progress_.done;
      report_progress();
    }
    progress_.known += selection_.unclassified.size();
    report_progress();
    for (const std::string& key : selection_.unclassified) {
      put(key, nullptr);
      ++progress_.done;
      report_progress();
    }
    run_tasks(table.entries());
    return true;
  }

  void run_tasks(const std::vector<KeyedList<TableEntry>::Entry>& tasks) {
    console_.print("进行多线程派工");
    progress_.known += tasks.size();
    report_progress();
    console_.print("线程需要处理文件总数为： " + std::to_string(tasks.size()));

    TaskShared shared(console_);
    shared.simple_filter = context_.checkBox1;
    if (options_.dry_run) shared.dry_run = &dry_files_;
    // With a report, each task notes its keys and folds them into its part.
    std::vector<ApplyReport::TaskPart> parts;
    if (options_.report != nullptr)
      for (const auto& [package, t] : tasks) parts.push_back(options_.report->open_task(package, t.game_file));
    shared.copy_i = tasks.size();
    shared.rito_i = progress_.done;
    {
      threads::TaskPool pool(kThreads, tasks.size(), [&](std::size_t number) {
        const TableEntry& t = tasks[number].second;
        try {
          if (parts.empty()) {
            copy_cn_to_mfs_threat(t.patch_file, t.game_file, t.patterns, number, shared);
          } else {
            TaskLog log;
            copy_cn_to_mfs_threat(t.patch_file, t.game_file, t.patterns, number, shared, &log);
            options_.report->fill_task(parts[number], t.patterns, t.rule_names, log);
          }
        } catch (...) {
          // Only a failing console can get here; the task has counted itself.
        }
      });
      console_.print("线程全部投入运行了");
      while (shared.copy_i > 1) {
        report_("进度：" + std::to_string(shared.rito_i) + "/" + std::to_string(progress_.known) +
                "，翻译中，可能需要几分钟...");
        if (pause_)
          pause_();
        else
          pool.wait_for(std::chrono::seconds(1));
      }
      pool.wait();
    }
    for (const ApplyReport::TaskPart& part : parts) options_.report->close_task(part);
    console_.print("线程结束！");
    progress_.done = shared.rito_i;
    console_.print(progress_text(progress_));
  }

  const RunContext& context_;
  const WorkerReport& report_;
  LockedConsole& console_;
  const WorkerPause& pause_;
  const RunOptions& options_;
  DryRunFiles dry_files_;  // the game files of a dry run
  Progress progress_;
  Selection selection_;
  std::unordered_map<std::string, std::string> game_files_;  // package key → first game file
  std::vector<std::string> unlisted_;
};

}  // namespace

bool run_patch_worker(const RunContext& context, const WorkerReport& report, LockedConsole& console,
                      const WorkerPause& pause, const RunOptions& options) {
  std::string failure;
  try {
    PatchRun run(context, report, console, pause, options);
    if (run.go(failure) && !run.unlisted().empty()) failure = unlisted_failure(run.unlisted());
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = texts::overlayer::unknown_failure;
  }
  if (failure.empty()) {
    console.print("复制完成！");
  } else {
    console.error_report(failure);
    report("复制失败：" + failure);
  }
  report(kRunOver);
  return failure.empty();
}
