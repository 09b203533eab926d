// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_tokenizer.h"

#include <algorithm>

namespace tagwright {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EndsText(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n'; }

}  // namespace

// Every helper fills the one token that next() returns, so that it is built in place.
RtfToken RtfTokenizer::next() {
    RtfToken token;
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        switch (c) {
            case '{':
                ++pos_;
                token.type = RtfTokenType::GroupOpen;
                return token;
            case '}':
                ++pos_;
                token.type = RtfTokenType::GroupClose;
                return token;
            case '\r':
            case '\n':
                ++pos_;
                continue;
            case '\\':
                if (controlSequence(token)) return token;
                continue;  // a malformed hex escape yields nothing of its own
            default:
                text(token);
                return token;
        }
    }
    return token;
}

void RtfTokenizer::text(RtfToken& token) {
    const std::size_t start = pos_;
    while (pos_ < input_.size() && !EndsText(input_[pos_])) ++pos_;
    token.type = RtfTokenType::Text;
    token.text = input_.substr(start, pos_ - start);
}

// Called at a backslash. Returns false, with the token untouched, for a malformed "\'" escape
// and for a backslash at the very end, which yield nothing.
bool RtfTokenizer::controlSequence(RtfToken& token) {
    ++pos_;
    if (pos_ >= input_.size()) return false;
    const char c = input_[pos_];
    if (IsLetter(c)) {
        controlWord(token);
        return true;
    }
    if (c == '\'') return hexEscape(token);
    ++pos_;
    if (c == '\r' || c == '\n') {
        // A backslash before a line end is an old spelling of \par.
        token.type = RtfTokenType::ControlWord;
        token.text = "par";
        return true;
    }
    token.type = RtfTokenType::ControlSymbol;
    token.text = input_.substr(pos_ - 1, 1);
    return true;
}

// "\'hh". Word accepts a broken escape such as "\'3?" without losing the text after it:
// the hex digits present are consumed, no byte comes of them, and the rest is read as text.
bool RtfTokenizer::hexEscape(RtfToken& token) {
    ++pos_;
    int value = 0;
    int digits = 0;
    while (digits < 2 && pos_ < input_.size()) {
        const int nibble = HexValue(input_[pos_]);
        if (nibble < 0) break;
        value = value * 16 + nibble;
        ++digits;
        ++pos_;
    }
    if (digits < 2) return false;
    token.type = RtfTokenType::HexByte;
    token.byte = static_cast<unsigned char>(value);
    return true;
}

void RtfTokenizer::controlWord(RtfToken& token) {
    const std::size_t start = pos_;
    while (pos_ < input_.size() && IsLetter(input_[pos_])) ++pos_;
    token.type = RtfTokenType::ControlWord;
    if (pos_ - start <= kMaxWordLength) token.text = input_.substr(start, pos_ - start);

    const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && IsDigit(input_[pos_ + 1]);
    if (negative) ++pos_;
    if (pos_ < input_.size() && IsDigit(input_[pos_])) {
        std::int64_t value = 0;
        for (; pos_ < input_.size() && IsDigit(input_[pos_]); ++pos_) {
            value = std::min<std::int64_t>(value * 10 + (input_[pos_] - '0'), kMaxParameter);
        }
        token.hasParameter = true;
        token.parameter = static_cast<std::int32_t>(negative ? -value : value);
    }
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;

    if (token.text == "bin") {
        const std::size_t length =
            token.hasParameter && token.parameter > 0 ? static_cast<std::size_t>(token.parameter) : 0;
        const std::size_t taken = std::min(length, input_.size() - pos_);
        token = RtfToken{};
        token.type = RtfTokenType::Binary;
        token.text = input_.substr(pos_, taken);
        pos_ += taken;
    }
}

}  // namespace tagwright
