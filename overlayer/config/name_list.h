// A list of names in a fixed order (package keys, file names, patterns), as
// the filter configuration gives them and the run uses them.
#pragma once

#include <string>
#include <vector>

using NameList = std::vector<std::string>;
