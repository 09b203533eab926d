// SPDX-License-Identifier: MIT
#pragma once

#include "model/rich_text.h"

class QMimeData;

// A copied or dragged selection for the clipboard: RTF (the engine's writer), HTML (Qt's
// export of the same paragraphs, with lists and tables as such) and plain text with LF line breaks. The caller owns the result.
QMimeData* exportMimeData(const tagwright::RichText& selection);
