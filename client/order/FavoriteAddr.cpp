/*
 * Builds the display texts of a favourite address from its stored fields, and picks which
 * favourites list a user works on.
 */
#include "FavoriteAddr.h"

#include <charconv>

namespace {

// Skips empty parts and puts one space between non-empty ones.
void Append(std::string& out, std::string_view part) {
    if (part.empty()) {
        return;
    }
    if (!out.empty()) {
        out += ' ';
    }
    out += part;
}

} // namespace

std::string FavoriteAddr::DongText() const {
    std::string text;
    Append(text, SDName);
    Append(text, SGName);
    Append(text, DName);
    return text;
}

std::string FavoriteAddr::AddressText() const {
    std::string text = DongText();
    // For example, JibunM 12, JibunS 3 and SAN 1 give "산 12-3". With all three 0, no lot is shown.
    if (JibunM > 0 || JibunS > 0 || SAN == 1) {
        std::string lot = SAN == 1 ? "산 " : "";
        lot += std::to_string(JibunM);
        if (JibunS > 0) {
            lot += '-' + std::to_string(JibunS);
        }
        Append(text, lot);
    }
    Append(text, ExtraAddr);
    return text;
}

FavoriteOwner FavoriteOwner::For(bool companyMember, int32_t companyId, std::string_view custId) {
    if (companyMember) {
        return {FavoriteList::Company, companyId};
    }
    int32_t id = 0;
    // Empty or non-numeric text leaves the ID 0. Parsing stops at the first non-digit.
    std::from_chars(custId.data(), custId.data() + custId.size(), id);
    return {FavoriteList::Personal, id};
}
