// SPDX-License-Identifier: MIT
#include "formats/docx/docx_relationships.h"

#include "formats/docx/docx_namespaces.h"
#include "formats/reading/xml_part.h"

namespace tagwright::docx {

class RelationshipsHandler : public XmlHandler {
public:
    explicit RelationshipsHandler(Relationships& relationships) : relationships_(relationships) {}

    void startElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (!name.is(PKG, "Relationship")) return;
        const auto id = attributes.get(kOtherNamespace, "Id");
        const auto target = attributes.get(kOtherNamespace, "Target");
        if (id && target) relationships_.targets_.try_emplace(std::string(*id), *target);
    }
    void endElement(const XmlName&) override {}
    void characters(std::string_view) override {}

private:
    Relationships& relationships_;
};

void Relationships::read(const ZipArchive& archive) {
    RelationshipsHandler handler(*this);
    ParseXmlMember(archive, "word/_rels/document.xml.rels", Namespaces(), handler);
}

std::string_view Relationships::target(std::string_view id) const {
    const auto found = targets_.find(std::string(id));
    return found == targets_.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace tagwright::docx
