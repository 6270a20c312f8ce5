#pragma once

#include <cstddef>
#include <string_view>

// Search texts, names and phones that the look-ups send as statement arguments.
// Pure function: any thread.

inline constexpr size_t kMaxLookupText = 100;

// Why a text cannot be sent: nullptr when it can, otherwise a short English reason (a NUL byte, or longer
// than kMaxLookupText bytes).
const char* LookupTextRefusal(std::string_view text);
