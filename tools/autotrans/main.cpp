#include "autotrans.h"
#include "tool_io/tool_main.h"

int main(int argc, char** argv) {
  return tool_main(argc, argv, "autotrans",
                   [](Dialogs& dialogs, Console& console) { return run_autotrans(dialogs, console); });
}
