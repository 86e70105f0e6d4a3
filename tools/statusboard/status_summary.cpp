/*
 * Turns a WorkStatus into a short plain text: the totals, one figure or group of figures per line,
 * then a limited list of the changed texts and the closing counts. Nothing is escaped, and each
 * line ends in a bare LF.
 */
#include "status_summary.h"

#include <initializer_list>
#include <utility>

#include "console/progress_text.h"

namespace {

void line(std::string& out, const char* label, std::size_t n, const char* after = "") {
  out += label;
  append_count(out, n);
  out += after;
  out += '\n';
}

// "{label}{name}{n}，{name}{n}，…" and a line end.
void figures(std::string& out, const char* label, std::initializer_list<std::pair<const char*, std::size_t>> named) {
  out += label;
  // Empty for the first figure and a comma from then on, so none stands before the first or after
  // the last.
  const char* separator = "";
  for (const auto& [name, n] : named) {
    out += separator;
    out += name;
    append_count(out, n);
    separator = "，";
  }
  out += '\n';
}

}  // namespace

std::string status_summary(const WorkStatus& status) {
  const StatusCounts& t = status.total;
  std::string out;
  line(out, "包数：", status.packages.size());
  line(out, "原文总数：", t.texts);
  line(out, "有官中：", t.official);
  figures(out, "百度翻译：",
          {{"当前", t.machine_current},
           {"原文已改", t.machine_stale},
           {"未翻译", t.machine_missing},
           {"不送译", t.machine_never_sent}});
  figures(out, "定稿：",
          {{"当前", t.final_current},
           {"原文已改", t.final_stale},
           {"没有", t.final_missing},
           {"键已删除", t.final_removed}});
  line(out, "原文已改的译文：", status.changed.size(), "条");
  std::size_t shown = 0;
  for (const ChangedText& c : status.changed) {
    // The count is compared before it is raised, so the line that points to the JSON appears only
    // if at least one more text is left.
    if (shown++ == summary_changed_lines) {
      out += "  ……其余见翻译状态.json\n";
      break;
    }
    out += "  " + c.package + " / " + c.key + (c.collection == PairCollection::final_pair ? "（定稿）" : "（百度）") +
           "：" + c.old_english + " → " + c.new_english + '\n';
  }
  line(out, "检查发现：", status.findings.size(), "条");
  line(out, "已删除的键：", status.removed.size(), "个");
  // Shown only when there is something to store, unlike the other figures, which are printed even
  // at 0.
  if (t.corrections_not_stored > 0) line(out, "表格中尚未存入定稿的人工修正：", t.corrections_not_stored, "条");
  return out;
}
