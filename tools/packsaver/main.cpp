#include "packsaver.h"
#include "tool_main.h"

int main(int argc, char** argv) { return tool_main(argc, argv, "packsaver", run_packsaver); }
