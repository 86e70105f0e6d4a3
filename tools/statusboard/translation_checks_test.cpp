/*
 * Runs pairs of English and translated texts through check_translation and compares the names of
 * the rules that fire with the expected ones. Two further tests look beneath that, at the pieces
 * the scanners cut out of a text and at the wording of a finding's detail.
 */
#include "translation_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins the rule names in the order check_translation reports them, so the comparison is exact: a
// second, unexpected finding fails a row just as a missing one does.
std::string rules(std::string_view english, std::string_view translation) {
  std::string out;
  for (const CheckFinding& f : check_translation(english, translation)) {
    if (!out.empty()) out += ',';
    out += f.rule;
  }
  return out;
}

struct Case {
  const char* english;
  const char* translation;
  const char* rules;  // "" for none
};

// Each rule with a translation it must flag and a near miss it must not.
TEST(TranslationChecks, FlagsTheBrokenAndPassesTheNearMisses) {
  const Case cases[] = {
      // placeholders
      {"Hello {0}, you have {count} items", "你好，你有{count}个物品", "placeholders"},
      {"Hello {0}, you have {count} items", "{count}个物品，你好{0}", ""},
      {"%d of %s", "%s 的 %1$d", "placeholders"},
      {"%1$s of %2$s", "%2$s 的 %1$s", ""},
      {"Speed %.2f knots", "速度 %f 节", "placeholders"},
      {"Press $KEY$ to jump", "按 $KEY$ 跳", ""},
      {"Press $KEY$ to jump", "按 $KYE$ 跳", "placeholders"},
      {"50% off, 100%% sure", "五折，百分百确定", ""},  // "% o" and "%%" are not placeholders
      {"{{literal}} braces", "字面的大括号", ""},
      // markup
      {"<b>Warning</b>: low fuel", "<b>警告</b>：燃油不足", ""},
      {"<b>Warning</b>: low fuel", "<b>警告：燃油不足", "markup"},
      {"Line<br>break", "换行<br/>", "markup"},
      {"<key>Fuel</key> and <key>Oil</key>", "<key>燃油</key>与<key>机油</key>", ""},
      {"<i>a</i> <b>b</b>", "</i>甲<i> <b>乙</b>", "markup"},
      {"a < b and c > d", "甲小于乙，丙大于丁", ""},
      // line ends
      {"First\nSecond", "第一\n第二", ""},
      {"First\r\nSecond", "第一\n第二", ""},
      {"First\nSecond", "第一第二", "line_ends"},
      // blanks
      {"Speed: ", "速度： ", ""},
      {"Speed: ", "速度：", "blanks"},
      {"Name", "\u3000名称", "blanks"},
      {"Name", "名称", ""},
      // untranslated
      {"Open the door", "Open the door", "untranslated"},
      {"Open the door", "打开门", ""},
      {"Cessna 172", "Cessna 172", ""},
      {"12:30", "12:30", ""},
      {"kg", "kg", ""},
      {"New York City", "New York City", ""},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a failure, and the message tells which pair failed.
    EXPECT_EQ(rules(c.english, c.translation), c.rules) << c.english << " | " << c.translation;
  }
}

TEST(TranslationChecks, FindsThePiecesOfAText) {
  // The tail must yield nothing: "%%" and "{{" are passed over as two bytes, "% " reaches no
  // conversion letter, and "$5" has a digit where a name must start.
  EXPECT_EQ(placeholders_of("{0} %s %1$d %-5.2f $NAME$ %% {{x}} 5% off $5"),
            (std::vector<std::string>{"{0}", "%s", "%1$d", "%-5.2f", "$NAME$"}));
  EXPECT_EQ(markup_tags_of("<b>x</b><br/><a href=\"y\">z</a> 1 < 2"),
            (std::vector<std::string>{"<b>", "</b>", "<br/>", "<a href=\"y\">", "</a>"}));
}

TEST(TranslationChecks, NamesWhatDiffers) {
  const std::vector<CheckFinding> f = check_translation("{0} and {1}", "{0}和{2}");
  // Must stop the test on failure, since f[0] is read next. The shared {0} cancels out, and {1}
  // and {2} go into one finding, not two.
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].detail, "译文缺少 {1}；译文多出 {2}");
  EXPECT_EQ(rule_label("placeholders"), "占位符");
}

}  // namespace
