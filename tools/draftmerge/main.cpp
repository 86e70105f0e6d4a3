/*
 * Hands the command line, as UTF-8, to run_draftmerge through tool_main.
 */
#include "draftmerge.h"
#include "platform/platform.h"
#include "tool_io/tool_main.h"

int main(int argc, char** argv) {
  return tool_main(platform::utf8_arguments(argc, argv), "draftmerge", run_draftmerge);
}
