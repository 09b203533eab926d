// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "model/memo.h"

// Puts text on the system clipboard the one way the program does: clear the scratch memo, make
// the text its line 0, then hand the memo's whole text to the clipboard. Afterwards the
// clipboard holds exactly that text (UTF-8 in) as plain text and nothing of its earlier content.
void CopyThroughMemo(tagwright::Memo& memo, const std::string& text);
