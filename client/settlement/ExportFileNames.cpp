/*
 * Turns company names into file and sheet names, and checks or repairs UTF-8 text. A strict
 * decoder maps each malformed byte to U+FFFD. The names are rebuilt character by character, with
 * forbidden characters replaced, and cut to a byte budget for files or a UTF-16 budget for sheets.
 * DateText supplies the dates in file names.
 */
#include "ExportFileNames.h"

#include <cstdio>

namespace ExportFileNames {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// 255 bytes less the longest suffix: "(" + ten digits + ") " + two 19-byte dates + " ~ " + ".xlsx".
constexpr size_t kMaxStemBytes = 255 - (1 + 10 + 2 + 19 + 3 + 19 + 5);
constexpr size_t kMaxSheetUnits = 31; // UTF-16 units, as Excel counts them

// The character at `i`: its length in bytes, and false (length 1) when the bytes there are not UTF-8.
bool NextChar(std::string_view text, size_t i, char32_t& c, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A failed read always reports length 1, so decoding resumes at the very next byte.
    length = 1;
    c = lead;
    if (lead < 0x80) {
        return true;
    }
    size_t need = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        need = 2, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 3, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 4, c = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (i + need > text.size()) {
        return false;
    }
    for (size_t k = 1; k < need; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates; for example C0 80 decodes to 0,
    // below the two-byte minimum 0x80.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return false;
    }
    length = need;
    return true;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = 0;
        // Each bad byte costs one U+FFFD: E2 82 41 fails on its third byte, then 82 fails as a
        // lead, giving two replacements before the A.
        out.push_back(NextChar(text, i, c, length) ? c : kReplacement);
        i += length;
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

size_t EncodedBytes(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

bool IsControl(char32_t c) {
    // Only U+0000–U+001F and U+007F; U+0080–U+009F pass unchanged.
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::string DateText(const CvOldDateTime& day) {
    char text[48];
    // 년, 월 and 일 are three UTF-8 bytes each, so a four-digit year yields the 19 bytes the stem
    // budget counts on.
    std::snprintf(text, sizeof text, "%04d년 %02d월 %02d일", day.GetYear(), day.GetMonth(), day.GetDay());
    return text;
}

std::string RepairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Valid input comes back byte for byte, since only shortest forms decode.
    for (char32_t c : Decode(text)) {
        Append(out, c);
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = 0;
        if (!NextChar(text, i, c, length)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view CutChars(std::string_view text, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Counts lead bytes, and the (maxChars+1)-th one ends the cut, so "abc" with 2 gives "ab"
        // and a maxChars of 0 gives an empty view.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == maxChars) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string SafeFileStem(std::string_view companyName) {
    std::string out;
    for (char32_t c : Decode(companyName)) {
        // out.empty() limits the dot rule to the first character: "..x" becomes "_.x".
        if (c == U'/' || IsControl(c) || (out.empty() && c == U'.')) {
            c = U'_';
        }
        // Stops at the first character that would overflow, so the stem never ends inside a
        // sequence.
        if (out.size() + EncodedBytes(c) > kMaxStemBytes) {
            break;
        }
        Append(out, c);
    }
    return out;
}

std::string FileName(std::string_view stem, const CvOldDateTime& start, const CvOldDateTime& end,
                     int number) {
    std::string name(stem);
    if (number > 0) {
        name += '(';
        name += std::to_string(number);
        name += ')';
    }
    name += ' ';
    name += DateText(start);
    name += " ~ ";
    name += DateText(end);
    name += ".xlsx";
    return name;
}

std::string SafeSheetName(std::string_view companyName) {
    std::u32string name = Decode(companyName);
    size_t units = 0;
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        const bool edge = i == 0 || i + 1 == name.size();
        if (std::u32string_view(U"[]:*?/\\").find(c) != std::u32string_view::npos || IsControl(c) ||
            (edge && c == U'\'')) {
            c = U'_';
        }
        // Characters above U+FFFF take two UTF-16 units: 30 BMP characters followed by an emoji
        // make 32, so the emoji is dropped.
        units += c >= 0x10000 ? 2 : 1;
        if (units > kMaxSheetUnits) {
            break;
        }
        Append(out, c);
    }
    if (!out.empty() && out.back() == '\'') { // the cut may have left one at the end
        out.back() = '_';
    }
    // Only an empty company name gets here, since the first character always fits.
    if (out.empty()) {
        return "Sheet1";
    }
    // Lowercasing ASCII only makes the reserved-name check case-insensitive, so "HISTORY" becomes
    // "HISTORY_".
    std::string lower;
    for (char c : out) {
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return lower == "history" ? out + "_" : out;
}

} // namespace ExportFileNames
