// SPDX-License-Identifier: MIT
#pragma once

#include "model/char_format.h"
#include "model/rich_text.h"

class QMimeData;

// What a paste or a drop brings into the editor, reduced to paragraphs of formatted text:
// RTF through the engine's reader when offered, else HTML through the engine's reader (as
// tagwright-cli reads an HTML file; HTML it refuses gives way to the plain text), else plain
// text in the insertion point's format.
bool canImportMimeData(const QMimeData& source);
tagwright::RichText importMimeData(const QMimeData& source, const tagwright::CharFormat& plainTextFormat);
