#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CInt96;

// Won amounts with a comma after every third digit from the right; a leading "-" is kept and not
// counted: 1234567 gives "1,234,567", -1234 gives "-1,234". Pure functions: any thread.
std::string FormatMoney(int64_t value);
std::string FormatMoney(const CInt96& value);
// Groups the characters after an optional leading "-" (meant for digit strings as the edits hold them).
std::string FormatMoney(std::string_view decimalText);
