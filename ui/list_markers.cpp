// SPDX-License-Identifier: MIT
#include "list_markers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cstddef>
#include <utility>
#include <vector>

#include "structure_conversion.h"

void drawListMarkers(QTextDocument& document) {
    // The lists open at the block now read, outermost first, one per level.
    std::vector<std::pair<tagwright::ListMembership, QTextList*>> open;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const tagwright::ListMembership list = structure::blockParagraph(block).list;
        const std::size_t level = list.level > 0 ? static_cast<std::size_t>(list.level) : 0;
        if (open.size() > level) open.resize(level);
        if (level == 0) continue;
        if (QTextList* was = block.textList()) {
            const int listIndent = was->format().indent();
            was->remove(block);
            // Taken out of a list, a block keeps its place by the list's indent added to its own.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(format.indent() - listIndent);
            QTextCursor(block).setBlockFormat(format);
        }
        if (list.continuesItem) {
            QTextBlockFormat format = block.blockFormat();
            structure::keepListOutsideList(list, format);
            QTextCursor(block).setBlockFormat(format);
            continue;
        }
        if (open.size() == level && open.back().first == list.ofList()) {
            open.back().second->add(block);
            continue;
        }
        open.resize(level, {tagwright::ListMembership{}, nullptr});
        open.back() = {list.ofList(), QTextCursor(block).createList(structure::markedListFormat(list))};
    }
}
