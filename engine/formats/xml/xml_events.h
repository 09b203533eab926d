// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XML_ParserStruct;

namespace tagwright {

// Namespaces are told apart by URI, never by prefix: a reader passes the URIs it knows with a
// number for each (two URIs may share one: strict and transitional OOXML), and names carry
// the number of theirs, or kOtherNamespace (also for no namespace).
inline constexpr int kOtherNamespace = -1;
struct XmlNamespace {
    std::string_view uri;
    int id;
};

struct XmlName {
    int ns = kOtherNamespace;
    std::string_view local;
    bool is(int space, std::string_view name) const { return ns == space && local == name; }
};

// The attributes of one start tag, valid during the call that receives them.
class XmlAttributes {
public:
    XmlAttributes(const char** raw, const class XmlParser& parser) : raw_(raw), parser_(parser) {}
    std::optional<std::string_view> get(int ns, std::string_view local) const;
    // The attribute as a whole integer; nullopt when absent or not a number.
    std::optional<int> getInt(int ns, std::string_view local, int base = 10) const;

private:
    const char** raw_;
    const XmlParser& parser_;
};

// What a reader receives while a part streams through the parser. Text comes in pieces
// (UTF-8, entities replaced) that the receiver joins as it needs.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(const XmlName& name, const XmlAttributes& attributes) = 0;
    virtual void endElement(const XmlName& name) = 0;
    virtual void characters(std::string_view text) = 0;
};

// One XML part read as a stream of events through expat, fed in pieces, so that no part is
// ever held whole. A document type declaration may be present, but an entity declaration is
// refused: nothing from outside the document is ever read or fetched, and no entity expands
// into more entities (billion laughs). Failures throw EDocumentContent naming the part.
class XmlParser {
public:
    XmlParser(std::vector<XmlNamespace> namespaces, XmlHandler& handler, std::string partName);
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;
    ~XmlParser();

    void feed(std::string_view piece);
    void finish();

    // The namespace a prefix stands for at the current element.
    int namespaceOfPrefix(std::string_view prefix) const;
    // The name of an expat name "uri|local".
    XmlName split(const char* expatName) const;

private:
    void parse(const char* data, std::size_t size, bool last);
    int namespaceOf(std::string_view uri) const;
    template <typename Call>
    void guarded(Call call);

    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnPrefixStart(void* self, const char* prefix, const char* uri);
    static void OnPrefixEnd(void* self, const char* prefix);
    static void OnEntity(void* self, const char* name, int isParameter, const char* value, int valueLength,
                         const char* base, const char* systemId, const char* publicId, const char* notation);

    XML_ParserStruct* parser_;
    std::vector<XmlNamespace> namespaces_;
    XmlHandler& handler_;
    std::string partName_;
    std::vector<std::pair<std::string, int>> prefixes_;  // in scope, innermost last
    std::exception_ptr failure_;
    std::string refusal_;
};

}  // namespace tagwright
