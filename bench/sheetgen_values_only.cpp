// sheetgen writing the values of its workbooks alone, without the layout
// for reviewers: the other side of the comparison that prices the layout.
//
//   sheetgen_values_only --answers FILE
#include "bao_bao_2/write_excel.h"
#include "tools/sheetgen/sheetgen.h"
#include "platform/platform.h"
#include "tool_io/tool_main.h"

int main(int argc, char** argv) {
  return tool_main(platform::utf8_arguments(argc, argv), "sheetgen_values_only",
                   [](Dialogs& dialogs, Console& console) {
                     return run_sheetgen_with_look(dialogs, console, bao_bao_2::SheetLook::values_only);
                   });
}
