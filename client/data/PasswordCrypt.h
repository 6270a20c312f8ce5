#pragma once

#include <string>
#include <string_view>

// Slow salted password hashes in the modular crypt format: bcrypt with the "$2a$" prefix, the form that
// both libxcrypt and the PostgreSQL server's pgcrypto read, so a hash made on one engine verifies on the
// other. Pure functions over libxcrypt's reentrant calls: any thread.
namespace PasswordCrypt {
constexpr int kCost = 10;

// A new hash with a fresh random salt; "" when no salt could be made.
std::string Hash(std::string_view password);
// A hash with the given setting ("$2a$NN$" and 22 salt characters, or a whole stored hash); "" when the
// setting is not usable.
std::string HashWith(std::string_view password, const std::string& setting);
// True when `stored` is a bcrypt hash of `password`.
bool Matches(std::string_view password, const std::string& stored);
// True for a stored value in this form (anything else is an older salted SHA-256 hash).
bool IsCryptForm(std::string_view stored);
} // namespace PasswordCrypt
