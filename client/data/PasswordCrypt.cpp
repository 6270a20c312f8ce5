/*
 * Makes and checks bcrypt hashes with libxcrypt's reentrant crypt_rn. Hash draws a fresh setting
 * with crypt_gensalt_rn and passes it to HashWith. Matches also goes through HashWith, because a
 * stored hash serves as its own setting: hashing the candidate with it must reproduce the stored
 * text byte for byte.
 */
#include "PasswordCrypt.h"

#include <crypt.h>

#include <memory>

namespace PasswordCrypt {

std::string HashWith(std::string_view password, const std::string& setting) {
    if (!IsCryptForm(setting)) {
        return {};
    }
    auto data = std::make_unique<crypt_data>(); // zeroed, as crypt_rn asks; too large for the stack
    const std::string text(password);
    const char* out = crypt_rn(text.c_str(), setting.c_str(), data.get(), sizeof(crypt_data));
    // A failure gives NULL or a text starting with '*'.
    if (!out || *out != '$') {
        return {};
    }
    return out;
}

std::string Hash(std::string_view password) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // With no random bytes passed in, libxcrypt draws them itself; a null return means no setting
    // could be made.
    if (!crypt_gensalt_rn("$2a$", kCost, nullptr, 0, setting, sizeof setting)) {
        return {};
    }
    return HashWith(password, setting);
}

bool Matches(std::string_view password, const std::string& stored) {
    const std::string computed = HashWith(password, stored);
    // Unequal lengths end the check here, because the loop below indexes both strings by the
    // stored length.
    if (computed.empty() || computed.size() != stored.size()) {
        return false;
    }
    unsigned char diff = 0; // compare in constant time
    for (size_t i = 0; i < stored.size(); ++i) {
        diff |= static_cast<unsigned char>(computed[i] ^ stored[i]);
    }
    return diff == 0;
}

bool IsCryptForm(std::string_view stored) {
    // 29 is "$2a$", two cost digits and '$' (7 characters), then 22 salt characters.
    return stored.size() >= 29 && stored.substr(0, 4) == "$2a$";
}

} // namespace PasswordCrypt
