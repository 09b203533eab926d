#pragma once

#include <string>

namespace tagwright {

class RichText;

// Standard RTF (\ansi\ansicpg1252, font and color tables, \'hh for code page 1252, \uN? for
// the rest) that ReadRtf reads back to the same text and formats.
std::string WriteRtf(const RichText& document);

}  // namespace tagwright
