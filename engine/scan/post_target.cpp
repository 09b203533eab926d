// SPDX-License-Identifier: MIT
#include "scan/post_target.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/ascii_case.h"

namespace tagwright {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
// The schemes a forum links: the web's and ftp.
constexpr std::array<std::string_view, 3> kWebSchemes{"http", "https", "ftp"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii<char>);
    return lowered;
}

// The scheme in front of the first ":", lowered; empty when the target has none. A letter
// alone is a drive ("C:\\data"), kept as a scheme of one letter, which no forum links.
std::string SchemeOf(std::string_view target) {
    const std::size_t colon = target.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsLetter(target[0])) return {};
    const std::string_view scheme = target.substr(0, colon);
    const bool schemeCharacters = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return IsLetter(c) || IsDigit(c) || c == '+' || c == '-';
    });
    return schemeCharacters ? Lowered(scheme) : std::string();
}

// "x.org", "www.x.co.uk": labels of letters, digits and hyphens, at least two, the last of
// letters only.
bool IsHostName(std::string_view host) {
    std::size_t labels = 0;
    std::string_view last;
    for (std::size_t from = 0; from <= host.size();) {
        const std::size_t dot = std::min(host.find('.', from), host.size());
        const std::string_view label = host.substr(from, dot - from);
        const bool valid = !label.empty() && label.front() != '-' && label.back() != '-' &&
                           std::all_of(label.begin(), label.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '-'; });
        if (!valid) return false;
        ++labels;
        last = label;
        from = dot + 1;
    }
    return labels >= 2 && last.size() >= 2 && std::all_of(last.begin(), last.end(), IsLetter);
}

// "1.2.3.4": four numbers of up to three digits.
bool IsIpAddress(std::string_view host) {
    std::size_t parts = 0;
    for (std::size_t from = 0; from <= host.size(); ++parts) {
        const std::size_t dot = std::min(host.find('.', from), host.size());
        const std::string_view part = host.substr(from, dot - from);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit)) return false;
        from = dot + 1;
    }
    return parts == 4;
}

// Whether the part of a web address behind "//" starts with a server a reader can reach: a
// host name or an IP address, with a user in front or a port behind. "localhost", a name of
// the writer's own network or one with characters no host has ("www.<>.com") is none.
bool NamesServer(std::string_view authorityAndPath) {
    std::string_view authority = authorityAndPath.substr(0, std::min(authorityAndPath.find_first_of("/?#"), authorityAndPath.size()));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    const std::string_view host = authority.substr(0, std::min(authority.find(':'), authority.size()));
    return IsHostName(host) || IsIpAddress(host);
}

// The endings of the files a document links to: "report.docx" alone is a file next to the
// document, not a host.
constexpr std::array<std::string_view, 20> kFileEndings{"doc", "docx", "rtf", "odt", "ods", "odp", "pdf", "txt", "htm", "html",
                                                       "xls", "xlsx", "ppt", "pptx", "csv", "png", "jpg", "jpeg", "gif", "svg"};

// A target without a scheme names a host when its first part is a host name and, with nothing
// behind it (no path, port, query or fragment), does not end as a file does.
bool NamesHost(std::string_view target) {
    const std::size_t hostEnd = std::min(target.find_first_of("/:?#"), target.size());
    const std::string_view host = target.substr(0, hostEnd);
    if (!IsHostName(host)) return false;
    if (hostEnd < target.size()) return true;
    const std::string ending = Lowered(host.substr(host.rfind('.') + 1));
    return std::find(kFileEndings.begin(), kFileEndings.end(), ending) == kFileEndings.end();
}

// The characters that would end a tag or its value, percent-encoded.
std::string Encoded(std::string_view target) {
    std::string address;
    for (const char c : target) {
        if (c == ' ') {
            address += "%20";
        } else if (c == '[') {
            address += "%5B";
        } else if (c == ']') {
            address += "%5D";
        } else {
            address += c;
        }
    }
    return address;
}

// "name@host.org", as the forums' e-mail tags take it: a name of letters, digits and ".", "_",
// "%", "+", "-", and a host name.
bool IsEmailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view name = address.substr(0, at);
    const bool nameCharacters = std::all_of(name.begin(), name.end(), [](char c) {
        return IsLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
    });
    return nameCharacters && IsHostName(address.substr(at + 1));
}

PostTarget Email(std::string_view rest) {
    const std::size_t query = std::min(rest.find('?'), rest.size());
    const std::string_view address = rest.substr(0, query);
    if (!IsEmailAddress(address)) return {};
    return {PostTarget::Kind::Email, std::string(address), Encoded(rest.substr(query))};
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The text of a query's value, "%XX" decoded; none when it holds what a tag's quoted
// attribute cannot.
std::optional<std::string> AttributeText(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '%' && i + 2 < value.size() && HexValue(value[i + 1]) >= 0 && HexValue(value[i + 2]) >= 0) {
            c = static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2]));
            i += 2;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '"' || c == '\\') return std::nullopt;
        text += c;
    }
    return text;
}

}  // namespace

std::string MailAttributes(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    std::string subject;
    std::string body;
    for (std::size_t from = 0; from < query.size();) {
        const std::size_t end = std::min(query.find('&', from), query.size());
        const std::string_view field = query.substr(from, end - from);
        from = end + 1;
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string name = Lowered(field.substr(0, equals));
        std::string& slot = name == "subject" ? subject : body;
        if ((name != "subject" && name != "body") || !slot.empty()) continue;
        if (const std::optional<std::string> text = AttributeText(field.substr(equals + 1)); text && !text->empty()) {
            slot = " " + name + "=\"" + *text + "\"";
        }
    }
    return subject + body;
}

PostTarget PostTargetOf(std::string_view target) {
    const std::size_t first = target.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    target = target.substr(first, target.find_last_not_of(kBlanks) + 1 - first);
    const std::string scheme = SchemeOf(target);
    if (scheme.empty()) {
        if (!NamesHost(target)) return {};
        return {PostTarget::Kind::Web, "http://" + Encoded(target), {}};
    }
    const std::string_view rest = target.substr(scheme.size() + 1);
    if (scheme == "mailto") return Email(rest);
    const bool web = std::find(kWebSchemes.begin(), kWebSchemes.end(), scheme) != kWebSchemes.end();
    if (!web || rest.substr(0, 2) != "//" || !NamesServer(rest.substr(2))) return {};
    return {PostTarget::Kind::Web, Encoded(target), {}};
}

}  // namespace tagwright
