// SPDX-License-Identifier: MIT
#include "formats/odt/odt_reader.h"

#include "errors.h"
#include "formats/odt/odt_handler.h"
#include "formats/odt/odt_namespaces.h"
#include "formats/reading/run_emitter.h"
#include "formats/reading/xml_part.h"

namespace tagwright {

void ReadOdt(const ZipArchive& archive, RunSink& sink) {
    RunEmitter emitter(sink);
    odt::OdtHandler handler(emitter);
    // Common styles first: content.xml's automatic styles name them as parents.
    ParseXmlMember(archive, "styles.xml", odt::Namespaces(), handler);
    if (!ParseXmlMember(archive, "content.xml", odt::Namespaces(), handler)) {
        throw EDocumentContent("an OpenDocument text package without content.xml");
    }
    emitter.finish();
}

void ReadFlatOdt(std::string_view bytes, RunSink& sink) {
    RunEmitter emitter(sink);
    odt::OdtHandler handler(emitter);
    XmlParser parser(odt::Namespaces(), handler, "the flat OpenDocument file");
    parser.feed(bytes);
    parser.finish();
    emitter.finish();
}

}  // namespace tagwright
