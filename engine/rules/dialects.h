// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tagwright {

// A forum whose BBCode the program ships a rules file for.
struct Dialect {
    std::string name;   // what --dialect and the preset's file name use: "phpbb"
    std::string title;  // what a person reads: "phpBB 3.3"
};

// The shipped dialects, in the order --help, --dialect help and the window's menu list them.
const std::vector<Dialect>& Dialects();

// The preset rules file of dialect `name`: NAME.ini in ../share/tagwright/dialects next to the
// running program's folder, which holds both in the build tree and under an install prefix; in
// the web build, the folder of its file system the presets are built into.
// An unknown name throws Exception "unknown dialect 'x' (phpbb, vbulletin, ...)".
std::string DialectPath(std::string_view name);

}  // namespace tagwright
