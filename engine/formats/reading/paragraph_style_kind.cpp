// SPDX-License-Identifier: MIT
#include "formats/reading/paragraph_style_kind.h"

#include <array>
#include <string>

#include "text/ascii_case.h"

namespace tagwright {

ParagraphStyleKind ParagraphStyleKindNamed(std::string_view name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.substr(i).starts_with("_20_")) {
            i += 3;
        } else if (name[i] != ' ' && name[i] != '_') {
            key += LowerAscii(name[i]);
        }
    }
    struct Named {
        std::string_view key;
        ParagraphStyleKind kind;
    };
    static constexpr std::array<Named, 8> kNames{{
        {"quote", ParagraphStyleKind::Quote},
        {"intensequote", ParagraphStyleKind::Quote},
        {"quotations", ParagraphStyleKind::Quote},
        {"htmlpreformatted", ParagraphStyleKind::Code},
        {"preformattedtext", ParagraphStyleKind::Code},
        {"sourcetext", ParagraphStyleKind::Code},
        {"sourcecode", ParagraphStyleKind::Code},
        {"code", ParagraphStyleKind::Code},
    }};
    for (const Named& named : kNames) {
        if (named.key == key) return named.kind;
    }
    return ParagraphStyleKind::Body;
}

void ApplyParagraphStyleKind(ParagraphStyleKind kind, ParagraphFormat& format) {
    if (kind == ParagraphStyleKind::Quote && !format.inQuote()) format.quotes.push_back(Quotation{});
    if (kind == ParagraphStyleKind::Code) format.code.code = true;
}

}  // namespace tagwright
