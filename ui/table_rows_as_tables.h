// SPDX-License-Identifier: MIT
#pragma once

class QTextDocument;

// In the editor a table row is one line, its cells apart by tabs and told apart by their
// records (see structure_conversion.h). Where tables are to show as tables (the Preview, a
// copy's HTML), the lines of each table become a QTextTable: a cell per record at its row and
// column, merged over its spans, holding the cell's text without the tab that ends it; the header rows at its top are the
// table's header rows. Lines
// that also hold text outside tables stay lines.
void showRowsAsTables(QTextDocument& document);
