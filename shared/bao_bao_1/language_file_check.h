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

// True when `text` is a readable language package file; false with `why` it
// is not. `text` is used as scratch space and left changed.
bool is_readable_language_file(std::string& text, std::string& why);
