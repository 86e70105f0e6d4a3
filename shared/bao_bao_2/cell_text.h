// Cell texts of the review workbooks: how a text is made safe for the
// workbook's XML on the way in, and how a stored cell turns back into a text.
//
// The XML of a workbook cannot carry every character. Spreadsheet programs
// write such characters as "_xHHHH_" escapes (four hexadecimal digits, one
// UTF-16 code unit) and decode them on reading; "_x005F_" is the escape of
// "_" itself, which keeps a text that holds such a sequence literally apart
// from an escape. This module follows that scheme:
//
//   - U+0000 to U+001F other than tab and line feed (so carriage return too,
//     which XML would turn into a line feed), U+FFFE and U+FFFF are written
//     as their escapes and come back unchanged;
//   - a literal "_xHHHH_" in a text gets its "_" written as "_x005F_" and
//     comes back unchanged;
//   - bytes that are not valid UTF-8 (which includes encoded lone surrogates,
//     as no UTF-8 text can hold them) are written as U+FFFD each malformed
//     sequence, and read back as U+FFFD: the one change a text can undergo;
//   - on reading, an escape of a lone surrogate gives U+FFFD, and an escaped
//     surrogate pair gives its character.
#pragma once

#include <string>
#include <string_view>

namespace bao_bao_2 {

// The text to hand to the workbook writer for `text`. Returns `text` itself
// (no copy) when nothing needs escaping, else `scratch` filled with the
// escaped text.
std::string_view escape_cell_text(std::string_view text, std::string& scratch);

// Appends `stored` to `out` with every "_xHHHH_" escape decoded (hex digits
// of either case).
void append_unescaped(std::string_view stored, std::string& out);

// The text form of a number cell's stored value: a whole number without a
// fraction ("5", not "5.0"), otherwise the shortest decimal text that reads
// back as the same double ("0.1", "1e+20"). A value that is not a number is
// returned as it stands.
std::string number_text(std::string_view stored);

}  // namespace bao_bao_2
