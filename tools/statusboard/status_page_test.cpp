/*
 * Checks the page by searching its HTML for pieces of text, mostly within one section cut out by
 * its id. The Page fixture runs four small collections through text_status and status_page, so
 * these tests cover the real path from the collections to the markup. The tests for long lists and
 * for empty tables build a WorkStatus by hand or leave it at its defaults.
 */
#include "status_page.h"

#include <gtest/gtest.h>

#include <string>

#include "bao_bao_1/json_text.h"
#include "tests/support/json_fixture.h"

namespace {

// Goes on one character after each hit, so overlapping hits count as well.
std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The text between the start of the element with `id` and the end of its section.
std::string section(const std::string& page, const std::string& id) {
  const std::size_t start = page.find("<section id=\"" + id + "\">");
  // A missing section gives an empty text, so a check that something is absent would pass on it;
  // the test of all parts makes sure that the sections exist.
  if (start == std::string::npos) return std::string();
  // Stops before the first closing tag, which is the right one because the page does not nest
  // sections.
  return page.substr(start, page.find("</section>", start) - start);
}

// The members are initialised in the order of their declaration, so the collections must stay
// above `status` and `status` above `html`. Each of the four texts has its own state: "a" is
// final, "b" has an outdated final pair, "c" has only a machine text, equal to the English, and
// "x" is official.
struct Page {
  Collection source = parse_collection(R"({
    "p<1>": {"a": "Open the <b>door</b>", "b": "Fuel pump on", "c": "Close the door"},
    "q": {"x": "Land"}})");
  Collection official = parse_collection(R"({"q": {"x": "降落"}})");
  Collection machine = parse_collection(R"({"p<1>": {"c": ["Close the door", "Close the door"]},
    "q": {"x": ["Land", "降落　"]}})");
  Collection final_collection = parse_collection(R"({"p<1>": {"a": ["Open the <b>door</b>", "打开<b>门"],
    "b": ["Fuel pump off", "燃油泵关\"'&"], "gone": ["Gone", "去"]}})");
  WorkStatus status = text_status(source, official, machine, final_collection);
  std::string html = status_page(status, "/home/玩家/<work>", "2026-12-17 08:05:09");
};

TEST(StatusPage, IsOneSelfContainedPageWithEveryPart) {
  const Page p;
  EXPECT_EQ(p.html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(p.html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // These pieces are the ways in which a page would load something from elsewhere; none may occur
  // even in the style or the script.
  for (const char* outside : {"http:", "https:", " src=", "<link", "@import", "url("}) {
    EXPECT_EQ(p.html.find(outside), std::string::npos) << outside;
  }
  for (const char* id : {"coverage", "packages", "changed", "findings", "removed", "road-home"}) {
    EXPECT_FALSE(section(p.html, id).empty()) << id;
  }
  // Opening tags are counted in two forms, closed at once or followed by attributes, so that a
  // longer element name with the same beginning is not counted. Their sum must match the closing
  // tags.
  for (const char* element : {"section", "table", "tr", "td", "svg", "script", "style", "del", "ins"}) {
    EXPECT_EQ(
        occurrences(p.html, std::string("<") + element + ">") + occurrences(p.html, std::string("<") + element + " "),
        occurrences(p.html, std::string("</") + element + ">"))
        << element;
  }
  EXPECT_EQ(occurrences(p.html, "<script>"), 1u);
}

TEST(StatusPage, EscapesEveryOutsideText) {
  const Page p;
  EXPECT_NE(p.html.find("工作文件夹：/home/玩家/&lt;work&gt;"), std::string::npos);
  EXPECT_NE(p.html.find("<td>p&lt;1&gt;</td>"), std::string::npos);
  EXPECT_NE(p.html.find("燃油泵关&quot;&#39;&amp;"), std::string::npos);
  // The texts of the fixture hold this tag and the page uses no such element of its own, so a
  // single hit means that a text got in unescaped.
  EXPECT_EQ(p.html.find("<b>"), std::string::npos);
  EXPECT_EQ(p.html.find("<1>"), std::string::npos);
}

TEST(StatusPage, ShowsThePackagesChangesFindingsAndRemovedKeys) {
  const Page p;
  const std::string packages = section(p.html, "packages");
  EXPECT_EQ(occurrences(packages, "<tr>"), 3u);  // the title row and two packages
  EXPECT_EQ(occurrences(packages, "<svg "), 2u);
  EXPECT_NE(packages.find("class=\"sortable\""), std::string::npos);
  const std::string changed = section(p.html, "changed");
  EXPECT_NE(changed.find("Fuel pump <del>off</del>"), std::string::npos) << changed;
  EXPECT_NE(changed.find("Fuel pump <ins>on</ins>"), std::string::npos) << changed;
  const std::string findings = section(p.html, "findings");
  // "a" lacks the closing tag in its translation, which gives the first finding; the machine text
  // of "c" repeats the English, which gives the second.
  EXPECT_NE(findings.find("<td>标记标签</td>"), std::string::npos) << findings;
  EXPECT_NE(findings.find("<td>未翻译</td>"), std::string::npos) << findings;
  EXPECT_NE(section(p.html, "removed").find("<td>gone</td>"), std::string::npos);
  const std::string coverage = section(p.html, "coverage");
  EXPECT_NE(coverage.find("定稿 1（25.0%）"), std::string::npos) << coverage;
  EXPECT_NE(coverage.find("仅官中 1（25.0%）"), std::string::npos) << coverage;
}

TEST(StatusPage, CutsLongListsAndPointsToTheJson) {
  WorkStatus status;
  // Seven items over the limit, so the table must hold the limit plus its title row, and the note
  // must name the 7 left out.
  for (std::size_t i = 0; i < page_list_limit + 7; ++i) {
    status.removed.push_back({"p", "k" + std::to_string(i), "E", "中"});
  }
  const std::string removed = section(status_page(status, "w", "t"), "removed");
  EXPECT_EQ(occurrences(removed, "<tr>"), page_list_limit + 1);
  EXPECT_NE(removed.find("另有7条，全部见 翻译状态.json"), std::string::npos);
}

TEST(StatusPage, OpensWithTheShareShownInChineseTheNextStepAndWhenAndWhereItWasMade) {
  const Page p;
  const std::string headline = section(p.html, "headline");
  EXPECT_LT(p.html.find("<section id=\"headline\">"), p.html.find("<section id=\"coverage\">"));
  // a (final), x (official) and c (machine) of four texts; b's final pair is stale.
  EXPECT_NE(headline.find("游戏中 75.0% 的文本将显示中文<span class=\"counts\">（3 / 4 条"), std::string::npos)
      << headline;
  EXPECT_NE(headline.find("下一步：有 1 条原文已改的译文待校对"), std::string::npos) << headline;
  const std::size_t meta = p.html.find("<p class=\"meta\">");
  ASSERT_NE(meta, std::string::npos);
  EXPECT_NE(p.html.find("生成时间：2026-12-17 08:05:09", meta), std::string::npos);
}

TEST(StatusPage, AnEmptyTableSaysNoneInsteadOfABareHeader) {
  const std::string page = status_page(WorkStatus(), "w", "t");
  for (const char* id : {"packages", "changed", "findings", "removed"}) {
    const std::string part = section(page, id);
    EXPECT_EQ(part.find("<table"), std::string::npos) << id;
    EXPECT_NE(part.find("<p class=\"none\">无</p>"), std::string::npos) << id;
  }
  // A status without any texts also has a next step of its own, which names the tool to run first.
  EXPECT_NE(section(page, "headline").find("请先运行 harvester"), std::string::npos);
}

TEST(StatusPage, EveryNumberIsRightAligned) {
  const Page p;
  // A cell of digits alone is a number; each must carry the class "n".
  for (std::size_t at = p.html.find("<td"); at != std::string::npos; at = p.html.find("<td", at + 1)) {
    const std::size_t open_end = p.html.find('>', at);
    const std::size_t close = p.html.find("</td>", open_end);
    const std::string content = p.html.substr(open_end + 1, close - open_end - 1);
    // Skips names, texts and the progress cells, whose content is an SVG and not digits.
    if (content.empty() || content.find_first_not_of("0123456789") != std::string::npos) continue;
    EXPECT_EQ(p.html.substr(at, open_end - at), "<td class=\"n\"") << content;
  }
  const std::string packages = section(p.html, "packages");
  // Nine headings carry the class; the progress column sorts by number too but shows a bar, so it
  // does without.
  EXPECT_EQ(occurrences(packages, "<th class=\"n\""), 9u);
}

TEST(StatusPage, AFlaggedBlankIsMarkedInTheTranslation) {
  const Page p;
  const std::string findings = section(p.html, "findings");
  // The machine text of "x" ends in a full-width space, which the page replaces by a visible sign
  // with its name as the title.
  EXPECT_NE(findings.find("降落<span class=\"blank\" title=\"全角空格\">□</span></td>"), std::string::npos) << findings;
  // Texts of other findings keep their blanks as they are.
  EXPECT_EQ(occurrences(findings, "class=\"blank\""), 1u);
}

}  // namespace
