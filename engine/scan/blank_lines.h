// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "model/editor.h"

namespace tagwright {

// The empty lines of a post as the document's layout shows them (#Option BlankLines spacing),
// laid out through the editor before the tags go in: a run of empty lines becomes one, none
// stays in front of the first line or behind the last (whose break stays), and a line that the document sets apart
// from the next by spacing (the space after it or before the next, whichever is more, of half
// the body size or more: about half a line) gets an empty line behind it where there is none.
// Lines in lists, and in tables where the rules tag tables (`tablesTagged`), stay as they are:
// an empty one there is an item or a row, and it is then the one empty line of its run; no
// empty line goes in next to a list, nor between two table lines. Without table tags a row is
// one line, as the forum shows it, and a row of empty cells is an empty line like any other.
// An empty line is one of nothing but blanks (ShowsNothing); a document of nothing else gives
// an empty post. `bodyPoints` is the body size in whole points (of the characters other than
// blanks and breaks; any size where there are none). Returns whether it removed any of those
// characters (the wide spaces of empty lines): only then can the body size have changed.
bool LayOutBlankLines(Editor& editor, std::int32_t bodyPoints, bool tablesTagged);

}  // namespace tagwright
