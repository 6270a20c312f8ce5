#pragma once

#include <string>
#include <string_view>

// Text rules of the sign-in and registration forms. Pure functions: any thread.

// Leading and trailing blanks (spaces, tabs, line breaks) removed.
std::string TrimText(std::string_view text);
// Trimmed, every "-" removed.
std::string NormaliseMobileNumber(std::string_view text);
// A normalised mobile number: digits only, beginning with "01" or "07", 10 or 11 of them.
bool IsValidMobileNumber(std::string_view normalised);
