// SPDX-License-Identifier: MIT
#pragma once

#include "formats/docx/docx_run_props.h"
#include "formats/docx/docx_theme.h"
#include "formats/xml/xml_events.h"

namespace tagwright::docx {

// Follows one w:rPr element while it is open: its children are read into the target; deeper
// elements (the former formatting in w:rPrChange) are not.
class RunPropsScope {
public:
    void begin(RunProps& target) {
        target_ = &target;
        depth_ = 0;
    }
    // Both return false when no w:rPr is open, leaving the event to the caller.
    bool start(const XmlName& name, const XmlAttributes& attributes, const Theme& theme) {
        if (target_ == nullptr) return false;
        if (++depth_ == 1) ReadRunProperty(name, attributes, theme, *target_);
        return true;
    }
    bool end() {
        if (target_ == nullptr) return false;
        if (depth_-- == 0) target_ = nullptr;
        return true;
    }

private:
    RunProps* target_ = nullptr;
    int depth_ = 0;
};

}  // namespace tagwright::docx
