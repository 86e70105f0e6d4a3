// The report of a run of the patch applier, key by key: for every game file
// the run touched and every key a patch folder supplies to it, the patch
// folder whose text wins, the folders it overrode (with their texts), the
// rule and pattern that held a key back, the texts the simple filter kept
// back, and whether the game file lacked the key before the run (a patch
// older or newer than the game). A key's entry:
//   {"game_lacks": true, "winner": FOLDER, "text": TEXT,
//    "overridden": {FOLDER: TEXT}, "filtered": {FOLDER: TEXT},
//    "held_back": {FOLDER: {"rule": NAME, "pattern": PATTERN}}}
// each member only when it has something to say; folders by name (the
// patch folders of a run are the subfolders of one folder). A game file's
// entry: {"package": KEY, "keys": {KEY: entry}, "failures": {FOLDER: WHY}}.
// Per patch folder it counts files, keys supplied, won, overridden, held back
// and kept back by the filter, keys and packages the game lacks.
//
// The worker feeds it folder after folder; the tasks of a folder fill their
// own parts of it on their threads (see open_task). Each game file's entry
// is kept as its text once its task has ended (see report_parts.h), taken
// back by the task of a later folder that lays a patch file onto the same
// game file, and the report is written part by part, never held whole.
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bao_bao_1/json_value.h"
#include "overlayer/config/name_list.h"
#include "report_parts.h"
#include "task_log.h"

// One patch folder's part in the run.
struct FolderTally {
  std::string name;  // the folder's own name
  std::string path;
  std::size_t files = 0;  // tasks: patch files laid onto a game file
  std::size_t files_failed = 0;
  std::size_t keys_supplied = 0;
  std::size_t keys_won = 0;                   // its text is the one the game file ends with
  std::size_t keys_overridden = 0;            // written, then replaced by a later folder
  std::size_t keys_held_back = 0;             // by an exclusion pattern
  std::size_t keys_filtered = 0;              // by the simple filter
  std::size_t keys_game_lacks = 0;            // the game file did not have the key before the run
  std::set<std::string> packages_game_lacks;  // selected packages without a game file
};

class ApplyReport {
 public:
  ApplyReport(std::string game_folder, bool dry_run);

  // Keeps the game files' entries in temporary files beside `path` (where
  // the report is to be written) rather than in memory. False, with `err`,
  // when that cannot be; they then stay in memory.
  bool spool_beside(const std::string& path, std::string& err);

  // A patch folder starts; what follows belongs to it.
  void begin_folder(const std::string& path);
  // A selected package of the current folder that the game does not have.
  void package_game_lacks(const std::string& package);
  // One task's part of the report: the entry of its game file and its counts.
  struct TaskPart {
    std::size_t file = 0;  // the game file's place in the report
    bool failed = false;
    std::size_t supplied = 0, won = 0, held_back = 0, filtered = 0, game_lacks = 0;
    std::vector<std::size_t> lost;  // per earlier folder: keys this task overrode
  };
  // Before the tasks of the current folder run, one after the other: the
  // part of the task whose patch file of package `package` goes onto
  // `game_file`.
  TaskPart open_task(const std::string& package, const std::string& game_file);
  // On the task's own thread once it has ended: its keys into its game
  // file's entry, taking the texts out of `log`; `patterns` came from the
  // rules at the same positions of `rule_names`. The tasks of one folder
  // have different game files, so their parts can be filled at once.
  void fill_task(TaskPart& part, const NameList& patterns, const NameList& rule_names, TaskLog& log);
  // After the tasks, one after the other: the part's counts into the tallies.
  void close_task(const TaskPart& part);

  const std::vector<FolderTally>& folders() const { return folders_; }

  // The report as a JSON document, with the per-folder counts as they stand
  // (made from the kept entries; for tests and small runs).
  json::Value document() const;
  // Writes the report to `path` (atomically), game file by game file. False,
  // with `err`, when it cannot.
  bool write(const std::string& path, std::string& err) const;

 private:
  // One game file's entry: its package key and, once a task has filled it,
  // its text in the store.
  struct GameFile {
    std::string path;
    std::string package;
    std::size_t text = 0;
    bool kept = false;
  };
  // The key's entry in the report is built as the key is met, so that a
  // large run keeps one copy of its texts.
  void add_key(json::Object& keys, KeySeen& seen, const NameList& patterns, const NameList& rule_names,
               TaskPart& part) const;
  std::size_t folder_named(const std::string& name) const;
  // The document without its game files, whose place is an empty object.
  json::Value frame() const;

  std::string game_folder_;
  bool dry_run_;
  std::vector<FolderTally> folders_;
  std::vector<GameFile> game_files_;
  std::unordered_map<std::string, std::size_t> game_file_places_;
  ReportParts texts_;
  mutable std::mutex failure_mutex_;
  std::string failure_;  // why an entry could not be kept or taken back
};

// The per-folder summary, two lines per patch folder and a blank line
// between folders: "NAME：文件 N 个，词条 N 个，胜出 N 个，被覆盖 N 个，" and
// "规则保留 N 个，简单过滤 N 个，游戏缺少词条 N 个，游戏缺少包 N 个" (and
// "，失败 N 个" when tasks failed).
std::string report_summary(const ApplyReport& report);
