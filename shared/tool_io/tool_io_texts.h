// Texts of the common main of the console tools that the player reads.
#pragma once

// After the tool's name, when a build without dialogs is started without an
// answers file.
inline constexpr char kNoDialogsInThisBuild[] =
    "：此版本没有对话框，无法交互运行。请用 --answers 应答文件 运行，或改用带对话框的版本。";
