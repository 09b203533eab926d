// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "formats/xml/xml_events.h"

namespace tagwright::docx {

// The namespaces the DOCX reader reads; transitional and strict OOXML share numbers.
enum Ns : int { W, MC, A, R, PKG };

inline std::vector<XmlNamespace> Namespaces() {
    return {
        {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", W},
        {"http://purl.oclc.org/ooxml/wordprocessingml/main", W},
        {"http://schemas.openxmlformats.org/markup-compatibility/2006", MC},
        {"http://schemas.openxmlformats.org/drawingml/2006/main", A},
        {"http://purl.oclc.org/ooxml/drawingml/main", A},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", R},
        {"http://purl.oclc.org/ooxml/officeDocument/relationships", R},
        {"http://schemas.openxmlformats.org/package/2006/relationships", PKG},
    };
}

}  // namespace tagwright::docx
