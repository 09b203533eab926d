// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

#include "formats/archive/zip_archive.h"
#include "formats/xml/xml_events.h"

namespace tagwright {

// Streams one member of an archive through an XML parser into `handler`; false when the
// archive has no such member.
inline bool ParseXmlMember(const ZipArchive& archive, std::string_view name, std::vector<XmlNamespace> namespaces,
                           XmlHandler& handler) {
    XmlParser parser(std::move(namespaces), handler, std::string(name));
    if (!archive.read(name, [&](std::string_view piece) { parser.feed(piece); })) return false;
    parser.finish();
    return true;
}

}  // namespace tagwright
