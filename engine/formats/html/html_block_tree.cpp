// SPDX-License-Identifier: MIT
#include "formats/html/html_block_tree.h"

#include <algorithm>

namespace tagwright {
namespace {

using Kind = HtmlBlock::Kind;

HtmlBlock& AddChild(HtmlBlock& parent, Kind kind) {
    parent.children.push_back(std::make_unique<HtmlBlock>());
    parent.children.back()->kind = kind;
    return *parent.children.back();
}

HtmlBlock* LastChildOf(HtmlBlock& parent, Kind kind) {
    if (parent.children.empty() || parent.children.back()->kind != kind) return nullptr;
    return parent.children.back().get();
}

bool SameList(const ListMembership& a, const ListMembership& b) {
    return a.kind == b.kind && a.style == b.style && a.start == b.start && a.id == b.id;
}

class BlockTreeBuilder {
public:
    explicit BlockTreeBuilder(const std::vector<HtmlParagraph>& paragraphs) : paragraphs_(paragraphs) {
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const std::int32_t table = paragraphs[i].format.cell.table;
            if (table < 0) continue;
            const auto index = static_cast<std::size_t>(table);
            if (lastParagraph_.size() <= index) {
                lastParagraph_.resize(index + 1, 0);
                firstParagraph_.resize(index + 1, kNone);
            }
            if (firstParagraph_[index] == kNone) firstParagraph_[index] = i;
            lastParagraph_[index] = i;
        }
    }

    HtmlBlock build() {
        for (std::size_t i = 0; i < paragraphs_.size(); ++i) placeInList(containerFor(i), i);
        return std::move(root_);
    }

private:
    // An open table, with the row and cell its paragraphs go into (null before the first).
    struct OpenTable {
        std::int32_t table = -1;
        HtmlBlock* block = nullptr;
        HtmlBlock* row = nullptr;
        std::int32_t rowIndex = -1;
        HtmlBlock* cell = nullptr;
    };

    // The body or the table cell paragraph `index` belongs in. Only the innermost open block
    // ever gets children, so the open blocks' addresses stay valid.
    HtmlBlock& containerFor(std::size_t index) {
        const HtmlParagraph& paragraph = paragraphs_[index];
        const TableCell& cell = paragraph.format.cell;
        if (cell.table < 0) {
            tables_.clear();
            return root_;
        }
        const auto open = std::find_if(tables_.begin(), tables_.end(), [&](const OpenTable& t) { return t.table == cell.table; });
        if (open != tables_.end()) {
            tables_.erase(open + 1, tables_.end());
        } else {
            openTable(index);
        }
        OpenTable& table = tables_.back();
        if (table.row != nullptr && table.rowIndex < 0) {
            table.rowIndex = cell.row;  // the row that began with a nested table
        } else if (table.row == nullptr || table.rowIndex != cell.row) {
            table.row = &AddChild(*table.block, Kind::Row);
            table.rowIndex = cell.row;
            table.cell = nullptr;
        }
        if (table.cell != nullptr && table.cell->cell.column < 0) {
            table.cell->cell = cell;  // the cell began with a nested table: now it is known
        } else if (table.cell == nullptr || table.cell->cell.column != cell.column || paragraph.afterCellBoundary) {
            table.cell = &AddChild(*table.row, Kind::Cell);
            table.cell->cell = cell;
        }
        return *table.cell;
    }

    // A table begins: nested in the open table whose paragraphs go on after it, or in the
    // cell whose start it is; else after the tables that are over. Tables are numbered as they
    // begin, so those numbered just before it whose paragraphs all come later began before it,
    // and hold it at the start of their first cell: they open first, one inside the other.
    void openTable(std::size_t index) {
        const HtmlParagraph& paragraph = paragraphs_[index];
        if (!paragraph.afterCellBoundary) {
            while (!tables_.empty() && lastParagraph_[static_cast<std::size_t>(tables_.back().table)] < index) {
                tables_.pop_back();
            }
        }
        std::int32_t outermost = paragraph.format.cell.table;
        while (outermost > 0) {
            const std::size_t first = firstParagraph_[static_cast<std::size_t>(outermost - 1)];
            if (first == kNone || first < index) break;
            --outermost;
        }
        for (std::int32_t table = outermost; table <= paragraph.format.cell.table; ++table) {
            HtmlBlock* parent = &root_;
            if (!tables_.empty()) {
                OpenTable& outer = tables_.back();
                if (outer.row == nullptr) outer.row = &AddChild(*outer.block, Kind::Row);  // its row is not known yet
                if (paragraph.afterCellBoundary || outer.cell == nullptr) {
                    outer.cell = &AddChild(*outer.row, Kind::Cell);
                    outer.cell->cell.column = -1;
                }
                parent = outer.cell;
            }
            tables_.push_back({table, &AddChild(*parent, Kind::Table)});
        }
    }

    // A list paragraph is an item of the list of its level, inside the last item of each
    // level above that has one; a list whose levels above have no item stands where they would.
    // A paragraph that continues its item goes into the last item of its level, after what
    // that item holds.
    void placeInList(HtmlBlock& container, std::size_t index) {
        const ListMembership& list = paragraphs_[index].format.list;
        HtmlBlock* parent = &container;
        for (std::int32_t level = 1; level < list.level; ++level) {
            const HtmlBlock* open = LastChildOf(*parent, Kind::List);
            if (open != nullptr && open->list.level == level) parent = open->children.back().get();
        }
        if (list.level > 0) {
            HtmlBlock* open = LastChildOf(*parent, Kind::List);
            if (list.continuesItem && open != nullptr && open->list.level == list.level && SameList(open->list, list)) {
                AddChild(*open->children.back(), Kind::Paragraph).paragraph = index;
                return;
            }
            if (open == nullptr || open->list.level != list.level || !SameList(open->list, list)) {
                open = &AddChild(*parent, Kind::List);
                open->list = list;
            }
            parent = &AddChild(*open, Kind::Item);
        }
        AddChild(*parent, Kind::Paragraph).paragraph = index;
    }

    const std::vector<HtmlParagraph>& paragraphs_;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);  // a table without paragraphs
    std::vector<std::size_t> firstParagraph_;  // by table
    std::vector<std::size_t> lastParagraph_;
    std::vector<OpenTable> tables_;           // outermost first
    HtmlBlock root_;
};

}  // namespace

HtmlBlock BuildHtmlBlocks(const std::vector<HtmlParagraph>& paragraphs) { return BlockTreeBuilder(paragraphs).build(); }

const HtmlParagraph& FirstParagraphOf(const HtmlBlock& block, const std::vector<HtmlParagraph>& paragraphs) {
    const HtmlBlock* first = &block;
    while (first->kind != Kind::Paragraph && !first->children.empty()) first = first->children.front().get();
    return paragraphs[first->paragraph];
}

}  // namespace tagwright
