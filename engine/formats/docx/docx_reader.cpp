// SPDX-License-Identifier: MIT
#include "formats/docx/docx_reader.h"

#include "errors.h"
#include "formats/docx/docx_body.h"
#include "formats/docx/docx_namespaces.h"
#include "formats/docx/docx_numbering.h"
#include "formats/docx/docx_relationships.h"
#include "formats/docx/docx_styles.h"
#include "formats/docx/docx_theme.h"
#include "formats/reading/script_run_splitter.h"

namespace tagwright {

void ReadDocx(const ZipArchive& archive, RunSink& sink) {
    docx::Theme theme;
    theme.read(archive);
    docx::StyleSheet styles;
    styles.read(archive, theme);
    docx::Numbering numbering;
    numbering.read(archive, theme);
    docx::Relationships relationships;
    relationships.read(archive);

    ScriptRunSplitter runs(sink);
    docx::BodyHandler body(styles, theme, numbering, relationships, runs);
    XmlParser parser(docx::Namespaces(), body, kDocxMainPart);
    body.setParser(parser);
    if (!archive.read(kDocxMainPart, [&](std::string_view piece) { parser.feed(piece); })) {
        throw EDocumentContent("not a word-processing document (no word/document.xml)");
    }
    parser.finish();
    runs.structure().finish();
}

}  // namespace tagwright
