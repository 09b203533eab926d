// SPDX-License-Identifier: MIT
#pragma once

class QTextDocument;

// In the editor a list item's label is its text, and lists draw no marker. Where a document's
// lists are to be drawn as a forum (a browser) draws them, each list of the records gets Qt's
// marker for its kind and counting style, and the lists are cut as the forum's are: a
// paragraph outside lists ends every list, an item ends the lists nested deeper than it, and a
// paragraph that continues an item gets no marker and no number of its own, indented to the
// item's text. So each list counts its own items from its start, nested ones from 1 again
// under every item.
void drawListMarkers(QTextDocument& document);
