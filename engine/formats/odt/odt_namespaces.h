// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "formats/xml/xml_events.h"

namespace tagwright::odt {

// The namespaces the ODT reader reads.
enum Ns : int { Office, Style, Text, Table, Fo, Svg, Draw, Xlink };

inline std::vector<XmlNamespace> Namespaces() {
    return {
        {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", Office},
        {"urn:oasis:names:tc:opendocument:xmlns:style:1.0", Style},
        {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", Text},
        {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", Table},
        {"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", Fo},
        {"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0", Svg},
        {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", Draw},
        {"http://www.w3.org/1999/xlink", Xlink},
    };
}

}  // namespace tagwright::odt
