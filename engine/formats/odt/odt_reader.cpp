// SPDX-License-Identifier: MIT
#include "formats/odt/odt_reader.h"

#include "errors.h"
#include "formats/odt/odt_handler.h"
#include "formats/odt/odt_namespaces.h"
#include "formats/reading/script_run_splitter.h"
#include "formats/reading/xml_part.h"

namespace tagwright {

void ReadOdt(const ZipArchive& archive, RunSink& sink) {
    ScriptRunSplitter runs(sink);
    odt::OdtHandler handler(runs);
    // Common styles first: content.xml's automatic styles name them as parents.
    ParseXmlMember(archive, "styles.xml", odt::Namespaces(), handler);
    if (!ParseXmlMember(archive, "content.xml", odt::Namespaces(), handler)) {
        throw EDocumentContent("an OpenDocument text package without content.xml");
    }
    runs.structure().finish();
}

void ReadFlatOdt(std::string_view bytes, RunSink& sink) {
    ScriptRunSplitter runs(sink);
    odt::OdtHandler handler(runs);
    XmlParser parser(odt::Namespaces(), handler, "the flat OpenDocument file");
    parser.feed(bytes);
    parser.finish();
    runs.structure().finish();
}

}  // namespace tagwright
