// SPDX-License-Identifier: MIT
#include "docx/docx_reader.h"

#include "docx/docx_body.h"
#include "docx/docx_namespaces.h"
#include "docx/docx_numbering.h"
#include "docx/docx_styles.h"
#include "docx/docx_theme.h"
#include "errors.h"
#include "reading/run_emitter.h"

namespace tagwright {

void ReadDocx(const ZipArchive& archive, RunSink& sink) {
    docx::Theme theme;
    theme.read(archive);
    docx::StyleSheet styles;
    styles.read(archive, theme);
    docx::Numbering numbering;
    numbering.read(archive, theme);

    RunEmitter emitter(sink);
    docx::BodyHandler body(styles, theme, numbering, emitter);
    XmlParser parser(docx::Namespaces(), body, kDocxMainPart);
    body.setParser(parser);
    if (!archive.read(kDocxMainPart, [&](std::string_view piece) { parser.feed(piece); })) {
        throw EDocumentContent("not a word-processing document (no word/document.xml)");
    }
    parser.finish();
    emitter.finish();
}

}  // namespace tagwright
