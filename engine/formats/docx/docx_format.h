// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "formats/docx/docx_run_props.h"
#include "formats/docx/docx_styles.h"
#include "formats/reading/script_formats.h"

namespace tagwright::docx {

// The format a run shows, from the levels Word applies in order: document defaults, table
// style, paragraph style, character style (named by the run's w:rStyle), direct formatting.
// Toggle properties follow Word's toggle rule between those levels.
// `table` is the run properties of the table style where the run is (StyleSheet::tableRunProps).
// The background is the first that shows of the run's highlight, the run's shading, the
// paragraph's shading (its own, else its style's) and the shading of the cell around it.
struct AreaShading {
    std::optional<Color> paragraph;  // the paragraph's own w:pPr/w:shd
    std::optional<Color> cell;       // w:tcPr/w:shd of the cell it is in
};
ScriptFormats ResolveFormat(const StyleSheet& styles, const RunProps& table, const std::string& paragraphStyle,
                            const RunProps& direct, const AreaShading& area);

}  // namespace tagwright::docx
