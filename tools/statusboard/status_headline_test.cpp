/*
 * Checks the headline functions on hand-made counts, without any collections. The percentages are
 * tried at the edges of rounding, the sum with a different number in each field, and the next step
 * by clearing one reason after another from a status that starts with nearly all of them.
 */
#include "status_headline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StatusHeadline, ThePercentIsRoundedDownSoThatAllMeansAll) {
  const struct {
    // The telling cases lie just under a step: 1 of 2000 is 0.05 per cent and gives "0.0%", and
    // 599999 of 600000 must not reach "100.0%".
    std::size_t part, whole;
    const char* percent;
  } cases[] = {{0, 0, "0.0%"},   {0, 7, "0.0%"},         {1, 3, "33.3%"},
               {2, 3, "66.6%"},  {9999, 10000, "99.9%"}, {599999, 600000, "99.9%"},
               {5, 5, "100.0%"}, {1, 2000, "0.0%"}};
  for (const auto& c : cases) EXPECT_EQ(percent_down(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

TEST(StatusHeadline, ShownInChineseCountsEveryTranslationABuildUses) {
  StatusCounts c;
  c.texts = 10;
  c.shown_final = 1;
  c.shown_official = 2;
  c.shown_machine = 3;
  // Left out of the sum: with it the result would be 10 instead of 6.
  c.shown_nothing = 4;
  EXPECT_EQ(texts_shown_in_chinese(c), 6u);
}

TEST(StatusHeadline, TheNextStepIsTheMostPressingOne) {
  // Each case adds one reason to those of the cases below it, so each
  // shows that its step goes before every later one.
  StatusCounts all;
  // The counts differ so that the number in a sentence shows which field it came from; the two
  // machine counts are added, 5 and 1 giving 6.
  all.texts = 100;
  all.shown_nothing = 7;
  all.machine_missing = 5;
  all.machine_stale = 1;
  all.findings = 4;
  all.final_stale = 3;
  all.corrections_not_stored = 2;
  const struct {
    const char* name;
    // Takes away the reason that the case above it reported.
    void (*clear)(StatusCounts&);
    const char* begins;
  } cases[] = {
      {"corrections typed but not stored", [](StatusCounts&) {},
       "表格中有 2 条人工修正还没有存入定稿集：请运行 finalizer"},
      {"changed English", [](StatusCounts& c) { c.corrections_not_stored = 0; }, "有 3 条原文已改的译文待校对"},
      {"findings", [](StatusCounts& c) { c.final_stale = 0; }, "有 4 处译文检查发现问题待校对"},
      {"machine translations missing or stale", [](StatusCounts& c) { c.findings = 0; },
       "有 6 条文本还没有当前的百度翻译：请运行 autotrans"},
      {"texts shown in English", [](StatusCounts& c) { c.machine_missing = c.machine_stale = 0; },
       "有 7 条文本打包后仍会显示英文"},
      {"nothing left", [](StatusCounts& c) { c.shown_nothing = 0; }, "全部文本都有中文"},
      {"no English texts", [](StatusCounts& c) { c = StatusCounts(); }, "原文集中没有任何文本：请先运行 harvester"},
  };
  WorkStatus status;
  status.total = all;
  for (const auto& c : cases) {
    // The clearing adds up in the one status, so the cases depend on their order.
    c.clear(status.total);
    const std::string step = next_step(status);
    // Searching backwards from position 0 can match only at the start, so the rest of the sentence
    // is free to change.
    EXPECT_EQ(step.rfind(c.begins, 0), 0u) << c.name << ": " << step;
  }
}

}  // namespace
