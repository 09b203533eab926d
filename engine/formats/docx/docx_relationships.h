// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/archive/zip_archive.h"

namespace tagwright::docx {

// word/_rels/document.xml.rels: where the body's relationship ids point (a hyperlink's URL).
class Relationships {
public:
    void read(const ZipArchive& archive);
    // The target of relationship `id`, empty when there is none.
    std::string_view target(std::string_view id) const;

private:
    friend class RelationshipsHandler;
    std::unordered_map<std::string, std::string> targets_;
};

}  // namespace tagwright::docx
