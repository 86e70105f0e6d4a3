#include "sheetgen.h"

#include <string>

#include "bao_bao_1/collection.h"
#include "console/console.h"
#include "tool_io/dialogs.h"
#include "console/progress_text.h"
#include "bao_bao_2/review_rows.h"
#include "bao_bao_2/write_excel.h"

int run_sheetgen(Dialogs& dialogs, Console& console) {
  console.print("MFS汉化工具之三：把原文、官中、百度翻译与定稿排进xlsx表格，供人工校对。");
  console.print("------------");
  console.print("本程序功能如下:");
  console.print("根据原文、官中、百度、人工修订生成xlsx表格");
  console.print("xlsx表格方便进行人工修正中文");
  console.print("------------");

  dialogs.information("百度翻译与导出xlsx格式", "请选择原文集与原译集所在的文件夹");
  console.print("请选择原文集与原译集所在的文件夹");
  const std::string folder = dialogs.folder();
  if (folder.empty()) {
    // Without a folder the collections would be looked for, and the
    // workbooks written, at the file-system root.
    dialogs.warning("错误", "没有选择文件夹，本次不导出任何文件");
    return 0;
  }

  WorkingCollections c = read_working_collections(folder, 7, console);

  console.print("组织头文(5/7)...");
  const bao_bao_2::Row header = bao_bao_2::review_header_row();

  console.print("组织行文(6/7)...");
  console.print("------\n建立数据模型...");
  const std::size_t packages = c.source.size();
  const std::size_t texts = count_texts(c.source);

  console.print("堆建xlsx表...");
  const bao_bao_2::Rows rows = build_review_rows(c.source, c.official, c.machine, c.final_collection, console);

  std::string total = "\n表格总行数：";
  append_count(total, rows.size());
  total += '/';
  append_count(total, texts + packages);
  console.print(total);

  console.print("写入表格(6/7)...");
  bao_bao_2::write_excel(header, rows, folder, console);

  console.print("完成！");
  dialogs.information("完成", "xlsx表格集合已经导出完成！");
  return 0;
}
