// SPDX-License-Identifier: MIT
#include "rules/tag_template.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "errors.h"

namespace tagwright {
namespace {

struct NamedNotation {
    std::string_view name;
    SizeNotation notation;
};
constexpr std::array<NamedNotation, 5> kSizeFields{{{"pt", SizeNotation::Points},
                                                    {"px", SizeNotation::Pixels},
                                                    {"percent", SizeNotation::Percent},
                                                    {"html", SizeNotation::Html},
                                                    {"css", SizeNotation::Css}}};

std::optional<std::int32_t> WholeNumber(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

// "low-high" within `limits`, low not above high.
std::optional<SizeRange> RangeWithin(std::string_view text, SizeRange limits) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return {};
    const std::optional<std::int32_t> low = WholeNumber(text.substr(0, dash));
    const std::optional<std::int32_t> high = WholeNumber(text.substr(dash + 1));
    if (!low || !high || *low < limits.low || *high > limits.high || *low > *high) return {};
    return SizeRange{*low, *high};
}

}  // namespace

template <class FieldParser>
TagTemplate TagTemplate::parse(std::string_view line, FieldParser field) {
    TagTemplate result;
    std::string text;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t open = line.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : line.find('}', open);
        if (close == std::string_view::npos) {
            text += line.substr(at);
            break;
        }
        text += line.substr(at, open - at);
        if (!text.empty()) result.pieces_.push_back({.kind = PieceKind::Text, .text = std::move(text)});
        text.clear();
        result.pieces_.push_back(field(line.substr(open, close + 1 - open)));
        at = close + 1;
    }
    if (!text.empty()) result.pieces_.push_back({.kind = PieceKind::Text, .text = std::move(text)});
    return result;
}

TagTemplate TagTemplate::parseColor(std::string_view line, const RulesLine& where) {
    return parse(line, [&](std::string_view braced) {
        if (braced != "{color}") {
            throw ERulesError(std::string(where.fileName), where.number,
                              "unknown color field '" + std::string(braced) + "' ({color})");
        }
        return Piece{.kind = PieceKind::Color};
    });
}

TagTemplate TagTemplate::parseField(std::string_view line, std::string_view name, const RulesLine& where) {
    return parseFields(line, name, {name}, where);
}

TagTemplate TagTemplate::parseFields(std::string_view line, std::string_view what, std::initializer_list<std::string_view> names,
                                     const RulesLine& where) {
    return parse(line, [&](std::string_view braced) {
        const std::string_view inside = braced.substr(1, braced.size() - 2);
        const auto found = std::find(names.begin(), names.end(), inside);
        if (found == names.end()) {
            std::string known;
            for (const std::string_view name : names) known += (known.empty() ? "{" : ", {") + std::string(name) + "}";
            throw ERulesError(std::string(where.fileName), where.number,
                              "unknown " + std::string(what) + " field '" + std::string(braced) + "' (" + known + ")");
        }
        return Piece{.kind = PieceKind::Field, .field = static_cast<std::size_t>(found - names.begin())};
    });
}

TagTemplate TagTemplate::parseSize(std::string_view line, const RulesLine& where) {
    return parse(line, [&](std::string_view braced) {
        const std::string_view inside = braced.substr(1, braced.size() - 2);
        const std::size_t colon = inside.find(':');
        const std::string_view name = inside.substr(0, colon);
        if (name == "ratio") return parseRatio(inside, braced, where);
        const auto known = std::find_if(kSizeFields.begin(), kSizeFields.end(),
                                        [&](const NamedNotation& field) { return field.name == name; });
        if (known == kSizeFields.end()) {
            throw ERulesError(std::string(where.fileName), where.number,
                              "unknown size field '" + std::string(braced) + "' ({pt}, {px}, {percent}, {html}, {css}, {ratio})");
        }
        const SizeRange limits = NotationRange(known->notation);
        if (colon == std::string_view::npos) return Piece{.kind = PieceKind::Size, .notation = known->notation, .range = limits};
        const std::optional<SizeRange> range = RangeWithin(inside.substr(colon + 1), limits);
        if (!range) {
            throw ERulesError(std::string(where.fileName), where.number,
                              "bad range in '" + std::string(braced) + "' (low-high, whole numbers from " +
                                  std::to_string(limits.low) + " to " + std::to_string(limits.high) + ")");
        }
        return Piece{.kind = PieceKind::Size, .notation = known->notation, .range = *range};
    });
}

TagTemplate::Piece TagTemplate::parseRatio(std::string_view inside, std::string_view braced, const RulesLine& where) {
    const auto fail = [&] {
        throw ERulesError(std::string(where.fileName), where.number,
                          "bad ratio field '" + std::string(braced) +
                              "' ({ratio:BODY:LOW-HIGH}: BODY the forum's body size above 0, at most two decimals; "
                              "LOW-HIGH whole numbers from 1 to 9999)");
    };
    const std::size_t bodyStart = inside.find(':') + 1;
    const std::size_t bodyEnd = inside.find(':', bodyStart);
    if (bodyEnd == std::string_view::npos) fail();
    const std::string_view body = inside.substr(bodyStart, bodyEnd - bodyStart);
    const std::size_t point = body.find('.');
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    const std::optional<std::int32_t> whole = WholeNumber(body.substr(0, point));
    const std::optional<std::int32_t> fraction = decimals.empty() ? std::optional<std::int32_t>(0) : WholeNumber(decimals);
    if (!whole || !fraction || decimals.size() > 2 || (point != std::string_view::npos && decimals.empty()) || *whole > 9999) fail();
    const std::int64_t hundredths = std::int64_t{*whole} * 100 + *fraction * (decimals.size() == 1 ? 10 : 1);
    const std::optional<SizeRange> range = RangeWithin(inside.substr(bodyEnd + 1), {1, 9999});
    if (hundredths == 0 || !range) fail();
    return Piece{.kind = PieceKind::Ratio, .range = *range, .forumBodyHundredths = hundredths};
}

std::string TagTemplate::expandColor(TColor color) const {
    // Automatic color, and every system color a document could report, shows as black.
    const std::uint32_t rgb = color < 0 ? 0 : static_cast<std::uint32_t>(color) & 0xFFFFFFu;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    std::string result;
    for (const Piece& piece : pieces_) result += piece.kind == PieceKind::Color ? std::string_view(hex) : std::string_view(piece.text);
    return result;
}

std::string TagTemplate::expandField(std::string_view value) const { return expandFields({value}); }

std::string TagTemplate::expandFields(std::initializer_list<std::string_view> values) const {
    std::string result;
    for (const Piece& piece : pieces_) {
        if (piece.kind != PieceKind::Field) {
            result += piece.text;
        } else if (piece.field < values.size()) {
            result += values.begin()[piece.field];
        }
    }
    return result;
}

std::string TagTemplate::expandSize(std::int32_t points, std::int32_t basePoints) const {
    std::string result;
    for (const Piece& piece : pieces_) {
        if (piece.kind == PieceKind::Ratio) {
            result += std::to_string(SizeOnForumScale(points, basePoints, piece.forumBodyHundredths, piece.range));
            continue;
        }
        if (piece.kind != PieceKind::Size) {
            result += piece.text;
            continue;
        }
        const std::int32_t value = std::clamp(SizeInNotation(piece.notation, points, basePoints), piece.range.low, piece.range.high);
        result += piece.notation == SizeNotation::Css ? std::string(CssSizeName(value)) : std::to_string(value);
    }
    return result;
}

bool TagTemplate::hasFields() const {
    return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) { return piece.kind != PieceKind::Text; });
}

}  // namespace tagwright
