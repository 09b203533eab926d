// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The title every error box carries: the program file's name without its folder, cut at its
// first ".", every character after the first lowered ("/opt/EDITOR.V2.EXE" gives "Editor").
QString ApplicationTitle(const QString& programPath);
