#pragma once

#include <string>
#include <string_view>

// Phone number rules of order sides. Pure functions: any thread.

// Trimmed, every "-" removed: the form numbers are stored and searched in.
std::string NormalisePhone(std::string_view text);
// A normalised number of digits only that starts with "01" or "07" and is 10 or 11 characters long.
bool IsMobileNumber(std::string_view normalised);
// A normalised number of digits only that is not a mobile number and is at least 8 characters long.
bool IsFixedLineNumber(std::string_view normalised);
