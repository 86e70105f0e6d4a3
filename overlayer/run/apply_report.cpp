/*
 * Gathers the report while the run goes on and writes it out at the end. For each patch folder the
 * calls go in this order: begin_folder, open_task for each task, fill_task on the task threads,
 * then close_task. fill_task keeps references into game_files_ and reads folders_, so neither may
 * change while tasks run. A thread puts its counts into its own TaskPart, and close_task adds them
 * to the shared tallies afterwards. write sets the stored entries into the text of frame, so their
 * indentation must match what the JSON writer would have produced.
 */
#include "apply_report.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "bao_bao_1/json_text.h"
#include "bao_bao_1/language_package.h"
#include "platform/platform.h"
#include "texts/texts.h"

namespace {

json::Value number(std::size_t n) { return json::Value::make_number(std::to_string(n)); }
json::Value text(const std::string& t) { return json::Value::make_string(t); }

json::Value text_list(const std::set<std::string>& texts) {
  json::Value list = json::Value::make_array();
  for (const std::string& t : texts) list.items().push_back(text(t));
  return list;
}

// The object under `key`, made when missing.
json::Object& object_member(json::Object& object, std::string_view key) {
  json::Value& v = object.get_or_add(key);
  // A member of another type is replaced by an empty object, so callers can add to the result
  // without a check.
  if (!v.is_object()) v = json::Value::make_object();
  return v.members();
}

// A game file's entry as it stands in the written report, at the depth of
// the game files' members: the writer's text of the entry on its own, each
// line after the first indented by two more levels. (No string of the text
// holds a raw line end: the writer escapes them.)
std::string entry_text(const json::Value& entry) {
  // For example, a line that began with two spaces now begins with six, and the closing brace,
  // which had none, gets four. The reserve leaves an eighth more room for this indentation.
  const std::string alone = json::to_text(entry);
  std::string text;
  text.reserve(alone.size() + alone.size() / 8);
  std::size_t from = 0;
  for (std::size_t at = alone.find("\r\n"); at != std::string::npos; at = alone.find("\r\n", from)) {
    text.append(alone, from, at + 2 - from).append("    ");
    from = at + 2;
  }
  text.append(alone, from, std::string::npos);
  return text;
}

// Where the game files' members go in the frame's text.
constexpr std::string_view kGameFilesPlace = "\"game_files\": {}";

}  // namespace

ApplyReport::ApplyReport(std::string game_folder, bool dry_run)
    : game_folder_(std::move(game_folder)), dry_run_(dry_run) {}

bool ApplyReport::spool_beside(const std::string& path, std::string& err) { return texts_.spool_beside(path, err); }

void ApplyReport::begin_folder(const std::string& path) {
  FolderTally tally;
  tally.name = std::string(base_name(path));
  tally.path = path;
  folders_.push_back(std::move(tally));
}

void ApplyReport::package_game_lacks(const std::string& package) {
  // The tally being filled is the last of folders_, so begin_folder must have run first. A package
  // named twice counts once, as this is a set.
  folders_.back().packages_game_lacks.insert(package);
}

ApplyReport::TaskPart ApplyReport::open_task(const std::string& package, const std::string& game_file) {
  TaskPart part;
  // The size is taken before the push below, so it is the new entry's index: with two game files
  // known, a third gets place 2. A game file met in an earlier folder keeps its place, and `fresh`
  // is false.
  const auto [at, fresh] = game_file_places_.emplace(game_file, game_files_.size());
  if (fresh) game_files_.push_back(GameFile{game_file, package, 0, false});
  game_files_[at->second].package = package;
  part.file = at->second;
  // One counter per folder begun so far, the current one included, so that every place
  // folder_named returns is a valid index here.
  part.lost.assign(folders_.size(), 0);
  return part;
}

void ApplyReport::fill_task(TaskPart& part, const NameList& patterns, const NameList& rule_names, TaskLog& log) {
  // This reference outlives a long stretch of work, and a push_back in open_task could move the
  // vector's elements. That is why all parts are opened before the first is filled.
  GameFile& file = game_files_[part.file];
  json::Value entry = json::Value::make_object();
  std::string err;
  if (file.kept) {
    std::string text;
    // An entry that cannot be taken back starts again empty and the run goes on, but the failure
    // is remembered and write then refuses to produce a report. Tasks may fail at once, so the
    // lock guards failure_, and only the first reason is kept.
    if (!texts_.get(file.text, text, err) || !json::parse(text, entry, err) || !entry.is_object()) {
      std::lock_guard<std::mutex> lock(failure_mutex_);
      if (failure_.empty()) failure_ = err.empty() ? "a part of the report was lost" : err;
      entry = json::Value::make_object();
    }
  }
  entry.members().set("package", text(file.package));
  // Made for a failed task too. The lookup of "keys" below is not checked for null and relies on
  // this line.
  object_member(entry.members(), "keys");
  if (!log.done) {
    // A failed task adds no keys, so its part counts towards files and files_failed but leaves the
    // key counts as they are.
    part.failed = true;
    object_member(entry.members(), "failures").set(folders_.back().name, text(log.failure));
  } else {
    json::Object& keys = entry.members().find("keys")->members();
    keys.reserve(keys.size() + log.keys.size());
    for (KeySeen& seen : log.keys) add_key(keys, seen, patterns, rule_names, part);
    // Assigning a new vector gives the memory back now, where clear() would hold on to the
    // capacity.
    log.keys = std::vector<KeySeen>();
  }
  std::string kept = entry_text(entry);
  // Drops the tree before the text goes into the store, so that the two are not both held during
  // that step.
  entry = json::Value();
  if (file.kept) {
    texts_.replace(file.text, std::move(kept));
  } else {
    file.text = texts_.put(std::move(kept));
    file.kept = true;
  }
}

void ApplyReport::close_task(const TaskPart& part) {
  FolderTally& tally = folders_.back();
  ++tally.files;
  if (part.failed) ++tally.files_failed;
  tally.keys_supplied += part.supplied;
  tally.keys_won += part.won;
  tally.keys_held_back += part.held_back;
  tally.keys_filtered += part.filtered;
  tally.keys_game_lacks += part.game_lacks;
  // Moves overridden keys from won to overridden in the folders that wrote them. If folder 0 had
  // won 5 keys and this task replaced 2, lost[0] is 2 and folder 0 ends with 3 won and 2
  // overridden. The counts are unsigned, so the earlier folder's parts must have been closed
  // before.
  for (std::size_t i = 0; i < part.lost.size(); ++i) {
    folders_[i].keys_won -= part.lost[i];
    folders_[i].keys_overridden += part.lost[i];
  }
}

std::size_t ApplyReport::folder_named(const std::string& name) const {
  // The search stops at the last folder without comparing its name, so a name found nowhere
  // earlier gives the last place rather than one past the end.
  std::size_t i = 0;
  while (i + 1 < folders_.size() && folders_[i].name != name) ++i;
  return i;
}

void ApplyReport::add_key(json::Object& keys, KeySeen& seen, const NameList& patterns, const NameList& rule_names,
                          TaskPart& part) const {
  const std::string& folder = folders_.back().name;
  json::Value& slot = keys.get_or_add(seen.key);
  // Tasks see the game file as the folders before them left it: only the
  // first folder to supply the key sees it as the game had it.
  if (slot.is_null()) {
    json::Object fresh;
    fresh.reserve(3);
    slot = json::Value::make_object(std::move(fresh));
    if (!seen.game_had) slot.members().set("game_lacks", json::Value::make_boolean(true));
  }
  json::Object& entry = slot.members();
  ++part.supplied;
  // The mark stays in the entry from the first folder that supplied the key, so each later folder
  // supplying it counts the key as lacking too, even though the game file may hold it by then.
  if (entry.find("game_lacks") != nullptr) ++part.game_lacks;
  switch (seen.fate) {
    case KeyFate::written:
      // When A wrote "x" and B now writes "y", the entry ends with winner B, text "y" and
      // overridden {A: "x"}, and A's place in `lost` goes up by one. "winner" and "text" are set
      // together below, so finding one means the other is there.
      if (json::Value* winner = entry.find("winner")) {
        ++part.lost[folder_named(winner->text())];
        // Name and text are moved into locals before "overridden" is added, so nothing depends on
        // `winner` staying valid while the entry grows.
        const std::string earlier = std::move(winner->text());
        json::Value earlier_text = std::move(*entry.find("text"));
        object_member(entry, "overridden").set(earlier, std::move(earlier_text));
      }
      entry.set("winner", text(folder));
      entry.set("text", std::move(seen.text));
      ++part.won;
      break;
    case KeyFate::held_back: {
      ++part.held_back;
      json::Object held;
      // A position beyond the end of either list gives an empty string instead of a read out of
      // range.
      held.set("rule", text(seen.pattern < rule_names.size() ? rule_names[seen.pattern] : ""));
      held.set("pattern", text(seen.pattern < patterns.size() ? patterns[seen.pattern] : ""));
      object_member(entry, "held_back").set(folder, json::Value::make_object(std::move(held)));
      break;
    }
    case KeyFate::filtered:
      ++part.filtered;
      object_member(entry, "filtered").set(folder, std::move(seen.text));
      break;
    // Counts as supplied only. Such a key comes with game_had false, so a new entry holds just
    // "game_lacks".
    case KeyFate::not_copied:
      break;
  }
}

json::Value ApplyReport::frame() const {
  json::Value document = json::Value::make_object();
  json::Object& doc = document.members();
  doc.set("dry_run", json::Value::make_boolean(dry_run_));
  doc.set("game_folder", text(game_folder_));
  // Must stay empty: write looks for this member's exact text and puts the entries between its
  // braces.
  doc.set("game_files", json::Value::make_object());
  json::Value folders = json::Value::make_array();
  for (const FolderTally& t : folders_) {
    json::Object entry;
    entry.set("name", text(t.name));
    entry.set("path", text(t.path));
    entry.set("files", number(t.files));
    entry.set("files_failed", number(t.files_failed));
    entry.set("keys_supplied", number(t.keys_supplied));
    entry.set("keys_won", number(t.keys_won));
    entry.set("keys_overridden", number(t.keys_overridden));
    entry.set("keys_held_back", number(t.keys_held_back));
    entry.set("keys_filtered", number(t.keys_filtered));
    entry.set("keys_game_lacks", number(t.keys_game_lacks));
    entry.set("packages_game_lacks", text_list(t.packages_game_lacks));
    folders.items().push_back(json::Value::make_object(std::move(entry)));
  }
  doc.set("patch_folders", std::move(folders));
  return document;
}

json::Value ApplyReport::document() const {
  json::Value document = frame();
  json::Object& files = document.members().find("game_files")->members();
  for (const GameFile& file : game_files_) {
    std::string text, err;
    json::Value entry;
    // An entry that cannot be read back or parsed is left out here, while write fails on one it
    // cannot read.
    if (file.kept && texts_.get(file.text, text, err) && json::parse(text, entry, err)) {
      files.set(file.path, std::move(entry));
    }
  }
  return document;
}

bool ApplyReport::write(const std::string& path, std::string& err) const {
  {
    std::lock_guard<std::mutex> lock(failure_mutex_);
    if (!failure_.empty()) {
      err = texts::file_failure(texts::FileStep::write, path, failure_);
      return false;
    }
  }
  const std::string framed = json::to_text(frame());
  // A folder name or path holding the same characters would have its quotes escaped in the text,
  // so the first hit is the real member.
  const std::size_t place = framed.find(kGameFilesPlace);
  // The game files' members in code point order, as the writer orders them.
  std::vector<const GameFile*> files;
  files.reserve(game_files_.size());
  for (const GameFile& file : game_files_)
    if (file.kept) files.push_back(&file);
  // Sorts pointers, because the places in game_files_ are indices that must not change. Comparing
  // UTF-8 strings byte by byte gives code point order.
  std::sort(files.begin(), files.end(), [](const GameFile* a, const GameFile* b) { return a->path < b->path; });

  std::uint64_t size = framed.size();
  for (const GameFile* file : files) size += file->path.size() * 6 + 16 + texts_.size(file->text);
  if (size > platform::max_read_size) {
    err = texts::file_failure(texts::FileStep::write, path, texts::too_large_to_write(platform::max_read_size));
    return false;
  }

  platform::AtomicFile out;
  if (!out.open(path, err)) return false;
  const std::string_view head(framed.data(), place + kGameFilesPlace.size() - 1);  // up to the '{'
  if (!out.write(head, err)) return false;
  std::string member, text;
  for (std::size_t i = 0; i < files.size(); ++i) {
    member.assign(i == 0 ? "\r\n    \"" : ",\r\n    \"");
    json::append_string_content(member, files[i]->path);
    member.append("\": ");
    // The same string is used for each entry, so one entry's text is in memory at a time.
    if (!texts_.get(files[i]->text, text, err)) {
      err = texts::file_failure(texts::FileStep::write, path, err);
      return false;
    }
    if (!out.write(member, err) || !out.write(text, err)) return false;
  }
  // Puts the closing brace on its own line. Without game files the braces stay together as {}.
  if (!files.empty() && !out.write("\r\n  ", err)) return false;
  // The rest of the frame starts at the '}' that `head` left off. The commit comes last and is
  // reached only when every write has succeeded.
  return out.write(std::string_view(framed).substr(place + kGameFilesPlace.size() - 1), err) && out.commit(err);
}

std::string report_summary(const ApplyReport& report) {
  std::string out;
  for (const FolderTally& t : report.folders()) {
    if (!out.empty()) out += "\n\n";
    const auto count = [](const char* what, std::size_t n) {
      return std::string(what) + " " + std::to_string(n) + " 个";
    };
    out += t.name + "：" + count("文件", t.files) + "，" + count("词条", t.keys_supplied) + "，" +
           count("胜出", t.keys_won) + "，" + count("被覆盖", t.keys_overridden) + "，\n" +
           count("规则保留", t.keys_held_back) + "，" + count("简单过滤", t.keys_filtered) + "，" +
           count("游戏缺少词条", t.keys_game_lacks) + "，" + count("游戏缺少包", t.packages_game_lacks.size());
    if (t.files_failed > 0) out += "，" + count("失败", t.files_failed);
  }
  return out;
}
