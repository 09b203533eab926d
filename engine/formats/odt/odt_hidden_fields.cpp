// SPDX-License-Identifier: MIT
#include "formats/odt/odt_hidden_fields.h"

#include <charconv>

#include "formats/odt/odt_namespaces.h"
#include "text/ascii_case.h"
#include "text/decimal_number.h"

namespace tagwright::odt {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// LibreOffice reads a condition only in its Writer formula namespace: a field whose condition
// lacks it is one it does not read, and shows the element's content as plain text.
std::optional<std::string_view> WriterFormula(const XmlAttributes& attributes) {
    constexpr std::string_view kPrefix = "ooow:";
    const auto condition = attributes.get(Text, "condition");
    if (!condition || !condition->starts_with(kPrefix)) return std::nullopt;
    return Trim(condition->substr(kPrefix.size()));
}

// A formula that is a constant: true or false in any case, or a number, true when not zero.
// Any other formula needs LibreOffice's calculator and the document's variables.
std::optional<bool> ConstantValue(std::string_view formula) {
    if (EqualsIgnoringCase(formula, "true")) return true;
    if (EqualsIgnoringCase(formula, "false")) return false;
    double value = 0;
    const char* end = formula.data() + formula.size();
    const auto [stop, error] = FromCharsDecimal(formula.data(), end, value);
    if (formula.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value != 0;
}

bool StoredHidden(const XmlAttributes& attributes) { return attributes.get(Text, "is-hidden") == "true"; }

}  // namespace

HiddenText ReadHiddenText(const XmlAttributes& attributes) {
    const auto formula = WriterFormula(attributes);
    if (!formula) return {};
    // Where it cannot evaluate the formula LibreOffice keeps the state text:is-hidden stores,
    // which it writes and reads the other way round for this field: "true" shows the text.
    return {ConstantValue(*formula).value_or(!StoredHidden(attributes)), attributes.get(Text, "string-value")};
}

bool HidesParagraph(const XmlAttributes& attributes) {
    const auto formula = WriterFormula(attributes);
    if (!formula || formula->empty()) return false;
    return ConstantValue(*formula).value_or(StoredHidden(attributes));
}

}  // namespace tagwright::odt
