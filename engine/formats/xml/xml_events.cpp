// SPDX-License-Identifier: MIT
#include "formats/xml/xml_events.h"

#include <expat.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "errors.h"

namespace tagwright {
namespace {

constexpr char kSeparator = '\x01';  // between URI and local name; never in a URI

}  // namespace

std::optional<std::string_view> XmlAttributes::get(int ns, std::string_view local) const {
    for (const char** attribute = raw_; *attribute != nullptr; attribute += 2) {
        const XmlName name = parser_.split(attribute[0]);
        if (name.ns == ns && name.local == local) return std::string_view(attribute[1]);
    }
    return std::nullopt;
}

std::optional<int> XmlAttributes::getInt(int ns, std::string_view local, int base) const {
    const auto text = get(ns, local);
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value, base);
    if (error != std::errc() || end == text->data()) return std::nullopt;
    return value;
}

XmlParser::XmlParser(std::vector<XmlNamespace> namespaces, XmlHandler& handler, std::string partName)
    : parser_(XML_ParserCreateNS(nullptr, kSeparator)),
      namespaces_(std::move(namespaces)),
      handler_(handler),
      partName_(std::move(partName)) {
    if (parser_ == nullptr) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnText);
    XML_SetNamespaceDeclHandler(parser_, OnPrefixStart, OnPrefixEnd);
    XML_SetEntityDeclHandler(parser_, OnEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlParser::~XmlParser() { XML_ParserFree(parser_); }

void XmlParser::feed(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t size = std::min<std::size_t>(piece.size(), std::numeric_limits<int>::max() / 2);
        parse(piece.data(), size, false);
        piece.remove_prefix(size);
    }
}

void XmlParser::finish() { parse("", 0, true); }

void XmlParser::parse(const char* data, std::size_t size, bool last) {
    const XML_Status status = XML_Parse(parser_, data, static_cast<int>(size), last ? XML_TRUE : XML_FALSE);
    if (failure_) std::rethrow_exception(failure_);
    if (!refusal_.empty()) throw EDocumentContent(partName_ + " " + refusal_);
    if (status != XML_STATUS_OK) {
        throw EDocumentContent(partName_ + " is not well-formed XML (line " +
                               std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                               XML_ErrorString(XML_GetErrorCode(parser_)) + ")");
    }
}

int XmlParser::namespaceOf(std::string_view uri) const {
    for (const XmlNamespace& known : namespaces_) {
        if (known.uri == uri) return known.id;
    }
    return kOtherNamespace;
}

XmlName XmlParser::split(const char* expatName) const {
    const char* separator = std::strchr(expatName, kSeparator);
    if (separator == nullptr) return {kOtherNamespace, expatName};
    return {namespaceOf(std::string_view(expatName, static_cast<std::size_t>(separator - expatName))), separator + 1};
}

int XmlParser::namespaceOfPrefix(std::string_view prefix) const {
    for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it) {
        if (it->first == prefix) return it->second;
    }
    return kOtherNamespace;
}

// Exceptions never cross expat's C frames: the first one stops the parser and is thrown again
// once XML_Parse has returned.
template <typename Call>
void XmlParser::guarded(Call call) {
    if (failure_) return;
    try {
        call();
    } catch (...) {
        failure_ = std::current_exception();
        XML_StopParser(parser_, XML_FALSE);
    }
}

void XmlParser::OnStart(void* self, const char* name, const char** attributes) {
    auto& parser = *static_cast<XmlParser*>(self);
    parser.guarded([&] { parser.handler_.startElement(parser.split(name), XmlAttributes(attributes, parser)); });
}

void XmlParser::OnEnd(void* self, const char* name) {
    auto& parser = *static_cast<XmlParser*>(self);
    parser.guarded([&] { parser.handler_.endElement(parser.split(name)); });
}

void XmlParser::OnText(void* self, const char* text, int length) {
    auto& parser = *static_cast<XmlParser*>(self);
    parser.guarded([&] { parser.handler_.characters(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XmlParser::OnPrefixStart(void* self, const char* prefix, const char* uri) {
    auto& parser = *static_cast<XmlParser*>(self);
    parser.guarded([&] { parser.prefixes_.emplace_back(prefix ? prefix : "", parser.namespaceOf(uri ? uri : "")); });
}

void XmlParser::OnPrefixEnd(void* self, const char* prefix) {
    auto& parser = *static_cast<XmlParser*>(self);
    const std::string_view name = prefix ? prefix : "";
    for (auto it = parser.prefixes_.rbegin(); it != parser.prefixes_.rend(); ++it) {
        if (it->first == name) {
            parser.prefixes_.erase(std::next(it).base());
            return;
        }
    }
}

void XmlParser::OnEntity(void* self, const char* name, int, const char*, int, const char*, const char* systemId,
                         const char*, const char*) {
    auto& parser = *static_cast<XmlParser*>(self);
    if (!parser.refusal_.empty()) return;
    parser.refusal_ = std::string("declares the ") + (systemId ? "external " : "") + "entity \"" + name +
                      "\", which is not read";
    XML_StopParser(parser.parser_, XML_FALSE);
}

}  // namespace tagwright
