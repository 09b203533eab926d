// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/char_format.h"
#include "rules/size_notation.h"

namespace tagwright {

// A line of a rules file, for the messages of ERulesError.
struct RulesLine {
    std::string_view fileName;
    std::size_t number;  // counted from 1
};

// The tag line of an #AnyColor or #AnySize rule: text with fields in braces, filled in for
// each character's color or size. A "{" with no "}" after it is text.
class TagTemplate {
public:
    // The one field "{color}": the color as "#rrggbb", automatic color as "#000000".
    static TagTemplate parseColor(std::string_view line, const RulesLine& where);
    // "{pt}", "{px}", "{percent}", "{html}" and "{css}", each with an optional range
    // "{px:8-36}" within the notation's own; without one, the notation's range applies. And
    // "{ratio:BODY:LOW-HIGH}": the size on a forum's scale, whose body text is BODY (up to two
    // decimals) and whose sizes are the whole numbers LOW to HIGH (see SizeOnForumScale).
    static TagTemplate parseSize(std::string_view line, const RulesLine& where);

    // One named field, "{url}" or "{font}": the tag line of #Link and #Font.
    static TagTemplate parseField(std::string_view line, std::string_view name, const RulesLine& where);
    // Named fields, numbered in the order of `names`, each as often as the line has it; `what`
    // names them in the message of an unknown one ("#Link email": "{address}", "{query}").
    static TagTemplate parseFields(std::string_view line, std::string_view what, std::initializer_list<std::string_view> names,
                                   const RulesLine& where);

    std::string expandColor(TColor color) const;
    std::string expandField(std::string_view value) const;
    // values[i] for field number i; a field with no value given is empty.
    std::string expandFields(std::initializer_list<std::string_view> values) const;
    std::string expandSize(std::int32_t points, std::int32_t basePoints) const;
    bool hasFields() const;

    bool operator==(const TagTemplate&) const = default;

private:
    enum class PieceKind : std::uint8_t { Text, Color, Size, Ratio, Field };
    struct Piece {
        PieceKind kind = PieceKind::Text;
        std::string text{};
        SizeNotation notation = SizeNotation::Points;
        SizeRange range{0, 0};
        std::int64_t forumBodyHundredths = 0;  // {ratio}: the forum's body size
        std::size_t field = 0;                 // a named field: its number
        bool operator==(const Piece& other) const {
            return kind == other.kind && text == other.text && notation == other.notation && field == other.field &&
                   range.low == other.range.low && range.high == other.range.high &&
                   forumBodyHundredths == other.forumBodyHundredths;
        }
    };

    // Splits the line into text and fields; `field` turns the text between the braces into a
    // piece or throws.
    template <class FieldParser>
    static TagTemplate parse(std::string_view line, FieldParser field);
    // The piece of "{ratio:BODY:LOW-HIGH}", from the text between its braces.
    static Piece parseRatio(std::string_view inside, std::string_view braced, const RulesLine& where);

    std::vector<Piece> pieces_;
};

}  // namespace tagwright
