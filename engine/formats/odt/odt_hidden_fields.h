// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "formats/xml/xml_events.h"

namespace tagwright::odt {

// What LibreOffice shows of a text:hidden-text field.
struct HiddenText {
    bool hidden = false;
    // Shown in place of the element's content when set: the field's text:string-value.
    std::optional<std::string_view> value;
};

// LibreOffice evaluates a hidden field's text:condition as it lays the document out; the
// constant conditions real files hold are evaluated here as it evaluates them.
HiddenText ReadHiddenText(const XmlAttributes& attributes);

// Whether a text:hidden-paragraph field hides the paragraph that holds it.
bool HidesParagraph(const XmlAttributes& attributes);

}  // namespace tagwright::odt
