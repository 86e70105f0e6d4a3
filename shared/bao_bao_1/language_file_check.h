// Whether a file is a readable language package file: what a restore asks of
// every backup copy before it puts one back into the game folder.
//
// Readable means: JSON by the reading conventions (valid UTF-8, no
// byte-order mark, one value), a top-level object with the member
// `LocalisationPackage`, and that member either empty (the file holds no
// package) or an object with a string `Language` and a `Strings` that is
// empty or an object of string values.
#pragma once

#include <string>

// "" when `text` is a readable language package file, otherwise why not.
// `text` is used as scratch space and left changed.
std::string language_file_problem(std::string& text);
