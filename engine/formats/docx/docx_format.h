// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "formats/docx/docx_run_props.h"
#include "formats/docx/docx_styles.h"
#include "formats/reading/script_formats.h"

namespace tagwright::docx {

// The format a run shows, from the levels Word applies in order: document defaults, table
// style, paragraph style, character style (named by the run's w:rStyle), direct formatting.
// Toggle properties follow Word's toggle rule between those levels.
// `table` is the run properties of the table style where the run is (StyleSheet::tableRunProps).
ScriptFormats ResolveFormat(const StyleSheet& styles, const RunProps& table, const std::string& paragraphStyle,
                            const RunProps& direct);

}  // namespace tagwright::docx
