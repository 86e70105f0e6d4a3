/*
 * Hands the UTF-8 arguments and the autotrans run to the shared tool start-up.
 */
#include "autotrans.h"
#include "platform/platform.h"
#include "tool_io/tool_main.h"

int main(int argc, char** argv) {
  return tool_main(platform::utf8_arguments(argc, argv), "autotrans",
                   [](Dialogs& dialogs, Console& console) { return run_autotrans(dialogs, console); });
}
