#include "search_all_dir.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "language_package.h"
#include "platform/platform.h"
#include "console/progress_text.h"

namespace {

// A path waiting in the queue, with what the listing said about it and the
// directory it was listed from (for the link-cycle guard).
struct Pending {
  std::string path;
  platform::EntryType type;
  bool via_link;  // a link lies on the road from the start path to here
  int parent;     // index into the listed directories, -1 for the start path
};

// A listed directory. Its identity is looked up only when a road through a
// link needs it: without links a directory cannot be its own ancestor.
struct ListedDirectory {
  int parent;
  bool has_id = false;
  platform::DirectoryId id;
};

// True when the directory `path`, with identity `id`, is one of its own
// ancestors on the road that led to it. The ancestors' paths are the
// prefixes of `path`.
bool is_own_ancestor(std::vector<ListedDirectory>& listed, int parent, std::string_view path,
                     const platform::DirectoryId& id) {
  for (int d = parent; d >= 0;) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return false;
    path = path.substr(0, slash);
    ListedDirectory& dir = listed[static_cast<std::size_t>(d)];
    if (!dir.has_id) dir.has_id = platform::directory_id(std::string(path), dir.id);
    if (dir.has_id && dir.id == id) return true;
    d = dir.parent;
  }
  return false;
}

// The walk itself. For each visited path, in order: `on_failure(reason)` when
// it is a folder that cannot be listed, `on_file(path)` when it is not a
// folder, then `on_visited(visited, known)`, which returns false to end the
// walk there.
template <typename OnFile, typename OnFailure, typename OnVisited>
void walk_tree(const std::string& start, bool* start_listed, OnFile on_file, OnFailure on_failure,
               OnVisited on_visited) {
  std::deque<Pending> queue;
  std::vector<ListedDirectory> listed;
  std::size_t visited = 0, known = 1;

  // One listing at a time: names end to end, so listing costs no allocation per entry.
  std::string names;
  std::vector<std::pair<std::size_t, platform::EntryType>> entries;
  std::string err;

  if (start_listed) *start_listed = false;
  queue.push_back(Pending{start, platform::EntryType::unknown, true, -1});
  while (!queue.empty()) {
    Pending p = std::move(queue.front());
    queue.pop_front();

    bool directory = p.type == platform::EntryType::directory;
    if (p.type == platform::EntryType::link || p.type == platform::EntryType::unknown)
      directory = platform::is_directory(p.path);

    if (directory) {
      names.clear();
      entries.clear();
      platform::DirectoryId id;
      bool ok = platform::list_directory(
          p.path,
          [&](std::string_view name, platform::EntryType type) {
            entries.emplace_back(names.size(), type);
            names.append(name);
            names.push_back('\0');
          },
          p.via_link ? &id : nullptr, err);
      if (!ok) {
        on_failure(err);
      } else {
        if (p.parent < 0 && start_listed) *start_listed = true;
        if (!p.via_link || !is_own_ancestor(listed, p.parent, p.path, id)) {
          int self = static_cast<int>(listed.size());
          listed.push_back(ListedDirectory{p.parent, p.via_link, id});
          known += entries.size();
          for (const auto& [offset, type] : entries) {
            std::string child;
            const char* name = names.data() + offset;
            std::size_t name_len = std::char_traits<char>::length(name);
            child.reserve(p.path.size() + 1 + name_len);
            child.append(p.path).push_back('/');
            child.append(name, name_len);
            const bool via_link =
                p.via_link || type == platform::EntryType::link || type == platform::EntryType::unknown;
            queue.push_back(Pending{std::move(child), type, via_link, self});
          }
        }
      }
    } else {
      on_file(std::move(p.path));
    }

    ++visited;
    if (!on_visited(visited, known)) break;
  }
}

bool name_matches(std::string_view path, std::string_view fragment, bool whole_name) {
  return whole_name ? base_name(path) == fragment : base_name(path).find(fragment) != std::string_view::npos;
}

// "搜索进度：{visited}/{known}，匹配{matched}个" into `line`.
void progress_text(std::string& line, std::size_t visited, std::size_t known, std::size_t matched) {
  line.assign("搜索进度：");
  append_count(line, visited);
  line.push_back('/');
  append_count(line, known);
  line.append("，匹配");
  append_count(line, matched);
  line.append("个");
}

const char* const search_done = "\n搜索完毕！";

}  // namespace

std::vector<std::string> search_all_dir(const std::string& start, std::string_view fragment, Console* console,
                                        const SearchOptions& options) {
  std::vector<std::string> result;
  std::string line;
  walk_tree(
      start, options.start_listed,
      [&](std::string&& path) {
        if (name_matches(path, fragment, options.whole_name)) result.push_back(std::move(path));
      },
      [&](const std::string& reason) {
        if (console) console->error_report(reason);
        if (options.listing_failures) options.listing_failures->push_back(reason);
      },
      [&](std::size_t visited, std::size_t known) {
        if (console) {
          progress_text(line, visited, known, result.size());
          console->progress(line);
        }
        return !(options.first_match_only && !result.empty());
      });
  if (console) console->print(search_done);
  return result;
}

SharedSearch search_all_dir_once(const std::string& start, const std::vector<std::string>& fragments) {
  SharedSearch search;
  search.found.resize(fragments.size());
  search.found_at.resize(fragments.size());
  std::size_t visit = 1;
  walk_tree(
      start, nullptr,
      [&](std::string&& path) {
        for (std::size_t f = 0; f < fragments.size(); ++f) {
          if (!name_matches(path, fragments[f], false)) continue;
          search.found[f].push_back(path);
          search.found_at[f].push_back(visit);
        }
      },
      [&](const std::string& reason) { search.failures.emplace_back(visit, reason); },
      [&](std::size_t visited, std::size_t known) {
        search.known.push_back(known);
        visit = visited + 1;
        return true;
      });
  return search;
}

void print_search(const SharedSearch& search, std::size_t fragment, Console& console) {
  const std::vector<std::size_t>& found_at = search.found_at[fragment];
  std::size_t matched = 0, failure = 0;
  std::string line;
  for (std::size_t visit = 1; visit <= search.known.size(); ++visit) {
    for (; failure < search.failures.size() && search.failures[failure].first == visit; ++failure)
      console.error_report(search.failures[failure].second);
    if (matched < found_at.size() && found_at[matched] == visit) ++matched;
    progress_text(line, visit, search.known[visit - 1], matched);
    console.progress(line);
  }
  console.print(search_done);
}
