/*
 * Checks a look-up text before it is sent: a NUL byte is reported first, then excess length.
 */
#include "LookupText.h"

const char* LookupTextRefusal(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return "the text holds a NUL byte";
    }
    if (text.size() > kMaxLookupText) {
        return "the text is longer than 100 bytes";
    }
    return nullptr;
}
