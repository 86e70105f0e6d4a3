/*
 * Builds the status report as one HTML text, section by section, with every helper appending to
 * the same string. The short sections get that string alone; the package table and the three lists
 * get the TextOut, so that they can hand over what is written after each row and a long report
 * need not pile up in memory. Texts of the collections, the folder and the time are escaped on the
 * way in, while markup and fixed labels are appended as they are. The style goes into the head and
 * the sorting script to the end of the body, after the table it works on.
 */
#include "status_page.h"

#include <cstdio>

#include "console/progress_text.h"
#include "html_text.h"
#include "status_headline.h"
#include "texts/texts.h"
#include "road_home.h"
#include "translation_checks.h"
#include "word_diff.h"

namespace {

// The classes final, official, machine and nothing set both fill, for the SVG bars, and
// background, for the legend squares, so a colour has to be changed in both. The nth-child rules
// count columns: 3 is the source in both lists and 4 the rule in the findings, so they must follow
// any change of the column order. content-visibility lets the browser skip the layout of sections
// out of view, with 2000px as their assumed height.
const char* const style = R"(<style>
body{font-family:system-ui,"Noto Sans CJK SC","Source Han Sans SC","Microsoft YaHei","PingFang SC",sans-serif;margin:1.5em;color:#222}
section{content-visibility:auto;contain-intrinsic-size:auto 2000px}
h1{font-size:1.6em}h2{font-size:1.25em;margin-top:1.8em;border-bottom:1px solid #ccc}
table{border-collapse:collapse;font-size:.9em}th,td{border:1px solid #ddd;padding:.2em .5em;vertical-align:top}
th{background:#f3f3f3;position:sticky;top:0}table.sortable th{cursor:pointer}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
#headline{font-size:1.15em;background:#f4f8f4;border-left:.4em solid #2e7d32;padding:.6em 1em}
#headline .share{font-size:1.5em;font-weight:bold;color:#2e7d32}#headline .counts{font-size:.6em;font-weight:normal;color:#555}#headline p{margin:.3em 0}
.meta{color:#555}.none{color:#777}
.blank{color:#c62828;background:#ffe0e0;border-radius:2px;padding:0 1px;font-weight:bold}
.legend span{display:inline-block;margin-right:1.2em}.legend i{display:inline-block;width:.9em;height:.9em;margin-right:.3em;vertical-align:middle}
.final{fill:#2e7d32;background:#2e7d32}.official{fill:#1565c0;background:#1565c0}.machine{fill:#f9a825;background:#f9a825}.nothing{fill:#cfcfcf;background:#cfcfcf}
del{background:#ffd7d7;text-decoration:line-through}ins{background:#c8f0c8;text-decoration:none}
.text{white-space:pre-wrap;max-width:32em}.more{color:#a33}
#changed td:nth-child(3),#findings td:nth-child(3),#findings td:nth-child(4){white-space:nowrap}
</style>)";

// The first click on a header sorts descending, since its direction is still unset, and each
// further click turns it round. `col` counts through all sortable headers of the document, so it
// matches the cell index only while the page has a single sortable table. A cell's data-v goes
// before its text as the sort key, and appendChild moves the existing rows instead of copying
// them.
const char* const sorting = R"(<script>
document.querySelectorAll("table.sortable th").forEach(function(th,col){th.addEventListener("click",function(){
var body=th.closest("table").tBodies[0],rows=Array.prototype.slice.call(body.rows);
var number=th.dataset.type==="number",dir=th.dataset.dir==="desc"?1:-1;th.dataset.dir=dir<0?"desc":"asc";
function key(r){var c=r.cells[col];return c.dataset.v!==undefined?c.dataset.v:c.textContent;}
rows.sort(function(a,b){var x=key(a),y=key(b);return dir*(number?x-y:x.localeCompare(y));});
rows.forEach(function(r){body.appendChild(r);});});});
</script>)";

// One coloured part of a bar and its legend entry; `css_class` must be one of the classes that the
// style gives a colour.
struct Share {
  const char* css_class;
  const char* label;
  std::size_t count;
};

// The order here is the order of the parts from left to right in each bar and of the entries in
// the legend.
std::vector<Share> shares(const StatusCounts& c) {
  return {{"final", "定稿", c.shown_final},
          {"official", "仅官中", c.shown_official},
          {"machine", "仅百度翻译", c.shown_machine},
          {"nothing", "都没有", c.shown_nothing}};
}

// Rounds to one decimal, so 1 of 4 gives "25.0%" but 2999 of 3000 already gives "100.0%". A
// `whole` of 0 gives "0.0%" instead of a division by zero.
std::string percent(std::size_t part, std::size_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", whole == 0 ? 0.0 : 100.0 * double(part) / double(whole));
  return text;
}

std::string count(std::size_t n) {
  std::string s;
  append_count(s, n);
  return s;
}

// A stacked bar of the four shares, stretched to its box.
void append_bar(std::string& out, const StatusCounts& c, const char* size) {
  out += "<svg ";
  out += size;
  // The box is 1000 units wide, so widths are thousandths of all texts, and
  // preserveAspectRatio="none" lets them stretch to whatever size the caller asks for.
  out += " viewBox=\"0 0 1000 10\" preserveAspectRatio=\"none\" role=\"img\">";
  std::size_t x = 0;
  for (const Share& s : shares(c)) {
    // An empty share gets no rectangle, and a package without texts gets an empty bar; the second
    // test also keeps the division below from a zero divisor.
    if (s.count == 0 || c.texts == 0) continue;
    // Multiplies before dividing, as the whole-number division would otherwise give 0 for every
    // share below 100%. The result is rounded down: 1 of 3 texts gives 333, so three such shares
    // end at 999 of 1000.
    const std::size_t w = s.count * 1000 / c.texts;
    out += "<rect class=\"" + std::string(s.css_class) + "\" x=\"" + count(x) + "\" y=\"0\" width=\"" +
           count(w == 0 ? 1 : w) + "\" height=\"10\"><title>" + s.label + " " + count(s.count) + "</title></rect>";
    x += w;
  }
  out += "</svg>";
}

// `text` is escaped but `css_class` is not, so the class has to be a constant of the code. The
// class "text" keeps line breaks and runs of spaces visible through the style's pre-wrap.
void append_cell(std::string& out, std::string_view text, const char* css_class = nullptr) {
  out += css_class != nullptr ? "<td class=\"" + std::string(css_class) + "\">" : std::string("<td>");
  append_html_escaped(out, text);
  out += "</td>";
}

// What an empty table shows instead.
void append_none(std::string& out) {
  out += "<p class=\"none\">";
  out += texts::statusboard::empty_table_text;
  out += "</p>\n";
}

void append_number_cell(std::string& out, std::size_t n) { out += "<td class=\"n\">" + count(n) + "</td>"; }

// A text cell with the blanks at its ends shown.
void append_blanks_cell(std::string& out, std::string_view text) {
  out += "<td class=\"text\">";
  append_html_edge_blanks_marked(out, text);
  out += "</td>";
}

// Every value other than final_pair gets the machine label, so a further kind of pair would need
// its own case here.
const char* pair_label(PairCollection c) { return c == PairCollection::final_pair ? "定稿" : "百度"; }

// "… 另有 N 条，见 翻译状态.json" after a cut list.
void append_cut_note(std::string& out, std::size_t total) {
  // Uses the same limit at which append_list stops. With 3000 items nothing is added; with 3007
  // the note says that 3000 are shown and 7 are left.
  if (total <= page_list_limit) return;
  out += "<p class=\"more\">只列出前" + count(page_list_limit) + "条，另有" + count(total - page_list_limit) +
         "条，全部见 翻译状态.json。</p>\n";
}

// The bar, the legend and the table all read the same totals. The legend names all four shares
// even at 0, where the bar leaves the part out.
void append_coverage(std::string& out, const WorkStatus& s) {
  const StatusCounts& t = s.total;
  out += "<section id=\"coverage\"><h2>总体进度</h2>\n";
  append_bar(out, t, "width=\"100%\" height=\"28\"");
  out += "\n<p class=\"legend\">";
  for (const Share& share : shares(t)) {
    out += "<span><i class=\"" + std::string(share.css_class) + "\"></i>" + share.label + " " + count(share.count) +
           "（" + percent(share.count, t.texts) + "）</span>";
  }
  out += "</p>\n<table id=\"totals\"><tbody>\n";
  const std::pair<const char*, std::size_t> rows[] = {
      {"包数", s.packages.size()},
      {"原文总数", t.texts},
      {"有官中", t.official},
      {"百度翻译：当前", t.machine_current},
      {"百度翻译：原文已改", t.machine_stale},
      {"百度翻译：未翻译", t.machine_missing},
      {"百度翻译：不送译（非纯英文）", t.machine_never_sent},
      {"定稿：当前", t.final_current},
      {"定稿：原文已改", t.final_stale},
      {"定稿：没有", t.final_missing},
      {"定稿：键已删除", t.final_removed},
      {"检查发现", t.findings},
      {"表格中尚未存入定稿的人工修正", t.corrections_not_stored},
  };
  for (const auto& r : rows) {
    out += "<tr><th>";
    out += r.first;
    out += "</th>";
    append_number_cell(out, r.second);
    out += "</tr>\n";
  }
  out += "</tbody></table></section>\n";
}

void append_packages(TextOut& text_out, const WorkStatus& s) {
  // This reference stays in use after each hand_over_if_full below, so that call may empty the
  // string but must not put another one in its place. The same holds for append_list and
  // write_status_page.
  std::string& out = text_out.text();
  out += "<section id=\"packages\"><h2>各包进度（" + count(s.packages.size()) + "个，点击表头排序）</h2>\n";
  if (s.packages.empty()) {
    append_none(out);
    out += "</section>\n";
    return;
  }
  // The headings must stand in the same order and number as the cells appended for each row,
  // eleven in all, because the sorting script picks cells by column index. data-type decides
  // whether it compares as numbers or as text.
  out +=
      "<table class=\"sortable\" id=\"package-table\"><thead><tr>"
      "<th data-type=\"text\">包</th><th class=\"n\" data-type=\"number\">原文</th>"
      "<th class=\"n\" data-type=\"number\">定稿</th><th class=\"n\" data-type=\"number\">仅官中</th>"
      "<th class=\"n\" data-type=\"number\">仅百度翻译</th><th class=\"n\" data-type=\"number\">都没有</th>"
      "<th class=\"n\" data-type=\"number\">原文已改</th><th class=\"n\" data-type=\"number\">检查发现</th>"
      "<th class=\"n\" data-type=\"number\">键已删除</th><th class=\"n\" data-type=\"number\">未存入的人工修正</th>"
      "<th data-type=\"number\">进度</th></tr></thead>\n<tbody>\n";
  for (const PackageStatus& p : s.packages) {
    const StatusCounts& c = p.counts;
    out += "<tr>";
    append_cell(out, p.package);
    append_number_cell(out, c.texts);
    append_number_cell(out, c.shown_final);
    append_number_cell(out, c.shown_official);
    append_number_cell(out, c.shown_machine);
    append_number_cell(out, c.shown_nothing);
    // One column covers the outdated pairs of both collections; the totals table lists them apart.
    append_number_cell(out, c.final_stale + c.machine_stale);
    append_number_cell(out, c.findings);
    append_number_cell(out, c.final_removed);
    append_number_cell(out, c.corrections_not_stored);
    // The cell holds only a drawing, so data-v gives the script something to sort by: the final
    // share in thousandths, 250 for 1 of 4 texts, and 0 for a package without texts.
    out += "<td data-v=\"" + count(c.texts == 0 ? 0 : c.shown_final * 1000 / c.texts) + "\">";
    append_bar(out, c, "width=\"160\" height=\"12\"");
    out += "</td></tr>\n";
    // Called only after a complete row, so the buffer never grows by more than a row between two
    // calls.
    text_out.hand_over_if_full();
  }
  out += "</tbody></table></section>\n";
}

// The old English with its removed words marked, or the new one with its
// added words marked.
void append_marked(std::string& out, const std::vector<DiffPiece>& pieces, DiffPiece::Kind shown) {
  out += "<td class=\"text\">";
  // Both cells are made from the same pieces, and a piece that is neither common nor of the wanted
  // kind is left out. For "Fuel pump off" turned into "Fuel pump on", the old cell shows the
  // common words and "off" in del, the new one the common words and "on" in ins.
  for (const DiffPiece& p : pieces) {
    if (p.kind == DiffPiece::same) {
      append_html_escaped(out, p.text);
    } else if (p.kind == shown) {
      out += shown == DiffPiece::removed ? "<del>" : "<ins>";
      append_html_escaped(out, p.text);
      out += shown == DiffPiece::removed ? "</del>" : "</ins>";
    }
  }
  out += "</td>";
}

// A section with a table of the first `page_list_limit` items, one row each
// with the cells `append_cells` writes, and the note on the rest.
template <typename Item, typename Cells>
void append_list(TextOut& text_out, const char* id, const std::string& title, const char* column_titles,
                 const std::vector<Item>& items, Cells append_cells) {
  std::string& out = text_out.text();
  out += "<section id=\"" + std::string(id) + "\"><h2>" + title + "</h2>\n";
  // The early return has to close the section itself, as the closing tag at the end is not
  // reached.
  if (items.empty()) {
    append_none(out);
    out += "</section>\n";
    return;
  }
  // `column_titles` and the section title go in as markup, unescaped. Nothing checks that
  // `append_cells` writes as many cells as there are titles, so the two must be changed together.
  out += "<table><thead><tr>" + std::string(column_titles) + "</tr></thead>\n<tbody>\n";
  std::size_t n = 0;
  for (const Item& item : items) {
    // The count is compared before it is raised, so items 0 to 2999 get a row and the loop ends at
    // the next one.
    if (n++ == page_list_limit) break;
    out += "<tr>";
    append_cells(out, item);
    out += "</tr>\n";
    text_out.hand_over_if_full();
  }
  out += "</tbody></table>\n";
  append_cut_note(out, items.size());
  out += "</section>\n";
}

void append_changed(TextOut& out, const WorkStatus& s) {
  append_list(out, "changed", "原文已改的译文（" + count(s.changed.size()) + "条）",
              "<th>包</th><th>键</th><th>来源</th><th>旧原文</th><th>新原文</th><th>旧译文</th>", s.changed,
              [](std::string& row, const ChangedText& c) {
                // The diff is made once per row and serves both marked cells.
                const std::vector<DiffPiece> pieces = word_diff(c.old_english, c.new_english);
                append_cell(row, c.package);
                append_cell(row, c.key);
                append_cell(row, pair_label(c.collection));
                append_marked(row, pieces, DiffPiece::removed);
                append_marked(row, pieces, DiffPiece::added);
                append_cell(row, c.old_translation, "text");
              });
}

void append_findings(TextOut& out, const WorkStatus& s) {
  append_list(out, "findings", "检查发现（" + count(s.findings.size()) + "条）",
              "<th>包</th><th>键</th><th>来源</th><th>规则</th><th>说明</th><th>原文</th><th>译文</th>", s.findings,
              [](std::string& row, const TextFinding& f) {
                append_cell(row, f.package);
                append_cell(row, f.key);
                append_cell(row, pair_label(f.collection));
                append_cell(row, rule_label(f.finding.rule));
                append_cell(row, f.finding.detail);
                // Blanks at the ends of a text cannot be seen in a plain cell, so this rule has
                // both texts drawn with them marked; for other rules they stay as they are.
                if (f.finding.rule == "blanks") {
                  append_blanks_cell(row, f.english);
                  append_blanks_cell(row, f.translation);
                } else {
                  append_cell(row, f.english, "text");
                  append_cell(row, f.translation, "text");
                }
              });
}

void append_removed(TextOut& out, const WorkStatus& s) {
  append_list(out, "removed", "游戏已删除的键（" + count(s.removed.size()) + "个，定稿集中仍有）",
              "<th>包</th><th>键</th><th>原文</th><th>定稿</th>", s.removed, [](std::string& row, const RemovedKey& r) {
                append_cell(row, r.package);
                append_cell(row, r.key);
                append_cell(row, r.english, "text");
                append_cell(row, r.translation, "text");
              });
}

// The share and the counts come from the same `shown`, so they cannot disagree: 3 of 4 texts give
// 75.0% and "3 / 4".
void append_headline(std::string& out, const WorkStatus& s) {
  const StatusCounts& t = s.total;
  const std::size_t shown = texts_shown_in_chinese(t);
  out += "<section id=\"headline\"><p class=\"share\">";
  append_html_escaped(out, texts::statusboard::headline_share_text(percent_down(shown, t.texts)));
  out += "<span class=\"counts\">";
  append_html_escaped(out, texts::statusboard::headline_counts_text(shown, t.texts));
  out += "</span></p>\n<p class=\"next\">";
  out += texts::statusboard::next_step_label;
  append_html_escaped(out, next_step(s));
  out += "</p></section>\n";
}

void append_road_home(std::string& out) {
  out +=
      "<section id=\"road-home\"><h2>校对子集</h2>\n<p>statusboard 可另外生成只含待校对行的表格集"
      "（新文本、原文已改的文本与检查发现问题的文本），放在工作文件夹以外的文件夹中。";
  append_html_escaped(out, road_home_heading);
  out += "</p>\n<ol>\n";
  for (const std::string& step : road_home_steps()) {
    out += "<li>";
    // Drops everything up to the first space of a step, because the ordered list numbers the items
    // itself. A step without a space is kept whole: find gives npos, and npos + 1 is 0.
    append_html_escaped(out, step.substr(step.find(' ') + 1));
    out += "</li>\n";
  }
  out += "</ol>\n<p>";
  append_html_escaped(out, road_home_caveat);
  out += "</p></section>\n";
}

}  // namespace

void write_status_page(TextOut& text_out, const WorkStatus& status, const std::string& folder,
                       const std::string& made_at) {
  // `out` and `text_out` lead to the same buffer, so the calls below may mix the two, and their
  // order is the order of the page.
  std::string& out = text_out.text();
  out +=
      "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>翻译状态</title>\n";
  out += style;
  out += "</head><body>\n<h1>翻译状态</h1>\n";
  append_headline(out, status);
  out += "<p class=\"meta\">";
  out += texts::statusboard::made_at_label;
  append_html_escaped(out, made_at);
  out += "<br>工作文件夹：";
  append_html_escaped(out, folder);
  out += "</p>\n";
  append_coverage(out, status);
  append_packages(text_out, status);
  append_changed(text_out, status);
  append_findings(text_out, status);
  append_removed(text_out, status);
  append_road_home(out);
  // The script looks up the table headers as soon as it runs, so it has to follow the tables in
  // the page.
  out += sorting;
  out += "\n</body></html>\n";
}

std::string status_page(const WorkStatus& status, const std::string& folder, const std::string& made_at) {
  TextOut out;
  write_status_page(out, status, folder, made_at);
  // text() gives a reference, so without the move the whole page would be copied; `out` is not
  // used afterwards.
  return std::move(out.text());
}
