#pragma once

#include "TrimBlanks.h"

#include <string>
#include <string_view>

// Text rules of the company pages. Pure functions: any thread.

// A phone number as the phone book keeps it: trimmed, every "-" removed.
std::string NormalisePublicPhone(std::string_view text);
// Whether a normalised number may enter a company's phone book: digits only, at least 8 of them, and not
// mobile-like (beginning with "01" or "07" with 10 or 11 digits).
bool IsAcceptablePublicPhone(std::string_view normalised);
