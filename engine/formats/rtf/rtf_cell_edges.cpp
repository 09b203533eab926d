// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_cell_edges.h"

#include <algorithm>

#include "formats/reading/grid_columns.h"

namespace tagwright::rtf {

void CellEdges::rowBegins(std::int32_t table, std::int32_t row, std::uint64_t definition,
                          const std::vector<std::int32_t>* edges) {
    Table& held = tables_[table];
    held.rows.resize(static_cast<std::size_t>(std::max(row, 0)) + 1, -1);
    if (edges == nullptr) return;
    if (definition != held.lastDefinition) {
        held.definitions.push_back(*edges);
        held.lastDefinition = definition;
    }
    held.rows.back() = static_cast<std::int32_t>(held.definitions.size()) - 1;
}

void CellEdges::layOut() {
    for (auto& [number, table] : tables_) {
        std::vector<std::int32_t> positions{0};
        for (const std::vector<std::int32_t>& edges : table.definitions) positions.insert(positions.end(), edges.begin(), edges.end());
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        GridColumns grid;
        for (std::size_t edge = 1; edge < positions.size(); ++edge) grid.add(std::int64_t{positions[edge]} - positions[edge - 1]);
        const auto shownAt = [&](std::int32_t position) {
            const auto edge = std::lower_bound(positions.begin(), positions.end(), position) - positions.begin();
            return grid.shown(static_cast<std::int32_t>(edge));
        };
        table.placed.clear();
        for (const std::vector<std::int32_t>& edges : table.definitions) {
            auto& cells = table.placed.emplace_back();
            std::int32_t next = 0;
            // A cell shows at least one column, and begins where the one before it ends.
            for (std::size_t cell = 0; cell < edges.size(); ++cell) {
                const std::int32_t first = std::max(shownAt(cell == 0 ? 0 : edges[cell - 1]), next);
                next = std::max(shownAt(edges[cell]), first + 1);
                cells.emplace_back(first, next);
            }
        }
    }
}

void CellEdges::place(TableCell& cell) const {
    const auto table = tables_.find(cell.table);
    if (table == tables_.end() || cell.row < 0 || static_cast<std::size_t>(cell.row) >= table->second.rows.size()) return;
    const std::int32_t definition = table->second.rows[static_cast<std::size_t>(cell.row)];
    if (definition < 0) return;
    const auto& cells = table->second.placed[static_cast<std::size_t>(definition)];
    if (cells.empty()) return;
    // Cells past the definition follow its last, one column each.
    const auto at = [&cells](std::size_t index) {
        if (index < cells.size()) return cells[index];
        const auto beyond = static_cast<std::int32_t>(index - cells.size() + 1);
        return std::pair{cells.back().second + beyond - 1, cells.back().second + beyond};
    };
    const auto column = static_cast<std::size_t>(std::max(cell.column, 0));
    const std::int32_t first = at(column).first;
    const std::int32_t last = at(column + static_cast<std::size_t>(std::max(cell.columnSpan, 1)) - 1).second;
    cell.column = first;
    cell.columnSpan = std::max(last - first, 1);
}

}  // namespace tagwright::rtf
