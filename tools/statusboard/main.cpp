/*
 * Passes the arguments and run_statusboard to tool_main, whose result is the exit code.
 */
#include "statusboard.h"
#include "tool_io/tool_main.h"

int main(int argc, char** argv) { return tool_main(argc, argv, "statusboard", run_statusboard); }
