// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tagwright {

// Whether a code page's characters can take more than one byte.
bool IsMultiByte(int codePage);

// iconv's name for a code page. Mac double-byte code pages map to the Windows or EUC encoding
// their byte layout follows, since iconv has no Mac variants of them.
std::string IconvName(int codePage);

}  // namespace tagwright
