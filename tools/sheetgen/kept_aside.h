// Keeping an old set of review workbooks aside before a new set replaces
// it: the workbooks move into a folder of the working folder under names
// without "翻译参照表", so that neither the new set's writing nor
// finalizer's search (which takes every file below its folder whose name
// contains the fragment) ever reaches them.
#pragma once

#include <string>
#include <vector>

// The name a workbook keeps aside: `name` with every "翻译参照表" replaced
// by "旧表格" ("翻译参照表01.xlsx" → "旧表格01.xlsx").
std::string kept_file_name(const std::string& name);

// The local date and time as "YYYYMMDD-HHMMSS", for the folder's name.
std::string local_time_stamp();

// Moves the files `names` of `folder` into a new folder
// "被替换的表格-<stamp>" of `folder` ("-2", "-3", … added while one of that
// name exists), each under its kept_file_name. True with `kept` the new
// folder's path; false with `err` when a folder or a move fails, in which
// case the files already moved go back and the new folder is removed.
bool keep_aside(const std::string& folder, const std::vector<std::string>& names, const std::string& stamp,
                std::string& kept, std::string& err);
