#include "rows.h"

namespace bao_bao_2 {

Row review_header_row() {
  return {"校验编号", "关键字", "原文", "游戏内置中文", "百度翻译", "修正后定稿", "人工修正", "批注与建议"};
}

}  // namespace bao_bao_2
