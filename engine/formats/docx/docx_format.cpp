// SPDX-License-Identifier: MIT
#include "formats/docx/docx_format.h"

namespace tagwright::docx {
namespace {

// Word's sizes when nothing sets them: 10 points, Times New Roman.
constexpr std::int32_t kDefaultHalfPoints = 20;
constexpr const char* kDefaultFamily = "Times New Roman";

}  // namespace

ScriptFormats ResolveFormat(const StyleSheet& styles, const RunProps& table, const std::string& paragraphStyle,
                            const RunProps& direct, const AreaShading& area) {
    const RunProps& defaults = styles.defaults();
    const RunProps& paragraph = styles.runProps(paragraphStyle);
    const RunProps& character = styles.runProps(direct.characterStyle);
    RunProps merged = defaults;
    merged.overlay(table);
    merged.overlay(paragraph);
    merged.overlay(character);
    merged.overlay(direct);
    const auto toggle = [&](Toggle RunProps::*field) {
        return ResolveToggle(defaults.*field, {table.*field, paragraph.*field, character.*field}, direct.*field);
    };

    ScriptFormats formats;
    const std::string latin = merged.latinFont.value_or(kDefaultFamily);
    const std::int32_t twips = merged.halfPoints.value_or(kDefaultHalfPoints) * 10;
    const bool bold = toggle(&RunProps::bold);
    const bool italic = toggle(&RunProps::italic);
    formats.face(ScriptClass::Latin) = {latin, twips, bold, italic};
    formats.face(ScriptClass::EastAsian) = {merged.eastAsianFont.value_or(latin), twips, bold, italic};
    formats.face(ScriptClass::Complex) = {merged.complexFont.value_or(latin),
                                         merged.halfPointsComplex.value_or(kDefaultHalfPoints) * 10,
                                         toggle(&RunProps::boldComplex), toggle(&RunProps::italicComplex)};
    formats.underline = merged.underline.value_or(false);
    formats.strikeout = toggle(&RunProps::strike) || toggle(&RunProps::doubleStrike);
    formats.hidden = toggle(&RunProps::hidden);
    if (merged.color) formats.foreground = *merged.color;
    // The link look of a character style, where the run keeps its color and underline.
    formats.linkStyle = (character.color || character.underline) && !direct.color && !direct.underline &&
                        styles.isLinkStyle(direct.characterStyle);
    for (const std::optional<Color>& behind :
         {merged.highlight, merged.shading, area.paragraph ? area.paragraph : merged.paragraphShading, area.cell}) {
        if (behind && !behind->automatic) {
            formats.background = *behind;
            break;
        }
    }
    const bool complex = merged.complexScript.value_or(false) || merged.rightToLeft.value_or(false);
    formats.scriptChoice = complex ? ScriptFormats::ScriptChoice::Complex : ScriptFormats::ScriptChoice::ByCharacter;
    return formats;
}

}  // namespace tagwright::docx
