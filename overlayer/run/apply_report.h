// The report of a run of the patch applier, key by key: for every game file
// the run touched and every key a patch folder supplies to it, the patch
// folder whose text wins, the folders it overrode (with their texts), the
// rule and pattern that held a key back, the texts the simple filter kept
// back, and whether the game file lacked the key before the run (a patch
// older or newer than the game). Per patch folder it counts files, keys
// supplied, won, overridden, held back and kept back by the filter, keys and
// packages the game lacks.
//
// The worker feeds it on its own thread, folder after folder and, within a
// folder, task after task once all of them have ended; it is plain data.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bao_bao_1/json_value.h"
#include "overlayer/config/name_list.h"
#include "task_log.h"

// One patch folder's part in the run.
struct FolderTally {
  std::string name;  // the folder's own name
  std::string path;
  std::size_t files = 0;  // tasks: patch files laid onto a game file
  std::size_t files_failed = 0;
  std::size_t keys_supplied = 0;
  std::size_t keys_won = 0;         // its text is the one the game file ends with
  std::size_t keys_overridden = 0;  // written, then replaced by a later folder
  std::size_t keys_held_back = 0;   // by an exclusion pattern
  std::size_t keys_filtered = 0;    // by the simple filter
  std::size_t keys_game_lacks = 0;  // the game file did not have the key before the run
  std::set<std::string> packages_game_lacks;  // selected packages without a game file
};

class ApplyReport {
 public:
  ApplyReport(std::string game_folder, bool dry_run) : game_folder_(std::move(game_folder)), dry_run_(dry_run) {}

  // A patch folder starts; what follows belongs to it.
  void begin_folder(const std::string& path);
  // A selected package of the current folder that the game does not have.
  void package_game_lacks(const std::string& package);
  // An ended task of the current folder: the package's patch file went onto
  // `game_file` with `patterns` (each from the rule at the same position of
  // `rule_names`). Takes the texts out of `log`.
  void add_task(const std::string& package, const std::string& game_file, const NameList& patterns,
                const NameList& rule_names, TaskLog& log);

  const std::vector<FolderTally>& folders() const { return folders_; }
  bool dry_run() const { return dry_run_; }

  // The report as a JSON document.
  json::Value document() const;
  // Writes the document to `path` (atomically). False, with `err`, when it cannot.
  bool write(const std::string& path, std::string& err) const;

 private:
  struct Supply {
    std::size_t folder = 0;
    json::Value text;
  };
  struct Held {
    std::size_t folder = 0;
    std::string rule;
    std::string pattern;
  };
  // What became of one key of one game file over the run.
  struct KeyTrail {
    bool game_lacks = false;
    bool has_winner = false;
    Supply winner;
    std::vector<Supply> overridden;
    std::vector<Held> held_back;
    std::vector<Supply> filtered;
  };
  struct GameFileTrail {
    std::string package;
    std::vector<std::pair<std::size_t, std::string>> failures;  // folder, why
    std::unordered_map<std::string, KeyTrail> keys;
  };

  void add_key(GameFileTrail& file, KeySeen& seen, const NameList& patterns, const NameList& rule_names);

  std::string game_folder_;
  bool dry_run_;
  std::vector<FolderTally> folders_;
  std::map<std::string, GameFileTrail> files_;  // by game file path
};

// The per-folder summary, one line per patch folder:
// "NAME：文件 N 个，词条 N 个，胜出 N 个，…".
std::string report_summary(const ApplyReport& report);
