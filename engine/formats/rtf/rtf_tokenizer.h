// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tagwright {

enum class RtfTokenType : std::uint8_t {
    End,
    GroupOpen,
    GroupClose,
    ControlWord,    // text = the letters, parameter when hasParameter
    ControlSymbol,  // text = the one character after the backslash ("\~" -> "~")
    HexByte,        // "\'hh": byte
    Text,           // text = raw bytes, never holding a backslash, brace, CR or LF
    Binary,         // "\bin N": text = the N bytes (cut at the end of the input)
};

struct RtfToken {
    RtfTokenType type = RtfTokenType::End;
    std::string_view text;
    std::int32_t parameter = 0;
    bool hasParameter = false;
    unsigned char byte = 0;
};

// RTF syntax alone: it knows no control word's meaning except \bin, whose bytes it
// consumes itself so that binary data can never be taken for braces, whatever group
// the reader is skipping. Tokens are views into the input; nothing is allocated.
class RtfTokenizer {
public:
    // A longer run of letters is consumed but yields a word with an empty name, which no
    // table knows.
    static constexpr std::size_t kMaxWordLength = 32;
    // Parameters saturate to this range; further digits are consumed and ignored.
    static constexpr std::int32_t kMaxParameter = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t kMinParameter = -kMaxParameter;

    explicit RtfTokenizer(std::string_view input) : input_(input) {}

    RtfToken next();

private:
    bool controlSequence(RtfToken& token);
    void controlWord(RtfToken& token);
    bool hexEscape(RtfToken& token);
    void text(RtfToken& token);

    std::string_view input_;
    std::size_t pos_ = 0;
};

}  // namespace tagwright
