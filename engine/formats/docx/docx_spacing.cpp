// SPDX-License-Identifier: MIT
#include "formats/docx/docx_spacing.h"

#include <algorithm>

#include "formats/docx/docx_namespaces.h"
#include "formats/docx/docx_run_props.h"
#include "formats/reading/auto_spacing.h"

namespace tagwright::docx {
namespace {

Toggle AttributeToggle(const XmlAttributes& attributes, std::string_view name) {
    const auto value = attributes.get(W, name);
    if (!value) return Toggle::Unset;
    return IsOnValue(*value) ? Toggle::On : Toggle::Off;
}

std::int32_t Twips(std::optional<std::int32_t> value, Toggle automatic) {
    return automatic == Toggle::On ? kAutoSpacingTwips : std::max(value.value_or(0), 0);
}

}  // namespace

void ParagraphSpacing::read(const XmlAttributes& spacing) {
    if (const auto value = spacing.getInt(W, "before")) before = *value;
    if (const auto value = spacing.getInt(W, "after")) after = *value;
    beforeAuto = Overlay(beforeAuto, AttributeToggle(spacing, "beforeAutospacing"));
    afterAuto = Overlay(afterAuto, AttributeToggle(spacing, "afterAutospacing"));
}

void ParagraphSpacing::overlay(const ParagraphSpacing& over) {
    if (over.before) before = over.before;
    if (over.after) after = over.after;
    beforeAuto = Overlay(beforeAuto, over.beforeAuto);
    afterAuto = Overlay(afterAuto, over.afterAuto);
    contextual = Overlay(contextual, over.contextual);
}

void ReadSpacingElement(std::string_view local, const XmlAttributes& attributes, ParagraphSpacing& spacing) {
    if (local == "spacing") {
        spacing.read(attributes);
    } else if (local == "contextualSpacing") {
        spacing.contextual = OnOff(attributes);
    }
}

std::int32_t ParagraphSpacing::beforeTwips() const { return Twips(before, beforeAuto); }
std::int32_t ParagraphSpacing::afterTwips() const { return Twips(after, afterAuto); }

}  // namespace tagwright::docx
