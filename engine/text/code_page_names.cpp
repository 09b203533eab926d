// SPDX-License-Identifier: MIT
#include "text/code_page_names.h"

#include "text/code_page.h"

namespace tagwright {

bool IsMultiByte(int codePage) {
    switch (codePage) {
        case 932: case 936: case 949: case 950: case 1361:
        case 10001: case 10002: case 10003: case 10008:
        case 20932: case 54936: case kCodePageUtf8:
            return true;
        default:
            return false;
    }
}

std::string IconvName(int codePage) {
    switch (codePage) {
        case kCodePageUtf8: return "UTF-8";
        case 10000: return "MACINTOSH";
        case 10001: return "CP932";
        case 10002: return "CP950";
        case 10003: return "EUC-KR";
        case 10007: return "MAC-CYRILLIC";
        case 10008: return "EUC-CN";
        case 10029: return "MAC-CENTRALEUROPE";
        case 10079: return "MAC-IS";
        case 1361: return "JOHAB";
        case 20932: return "EUC-JP";
        case 54936: return "GB18030";
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        default:
            if (codePage > 28590 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
            return "CP" + std::to_string(codePage);
    }
}

}  // namespace tagwright
