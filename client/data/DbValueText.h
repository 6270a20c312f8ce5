#pragma once

#include "CvOleVariant.h"

#include <string_view>

// Conversions from the text forms engines deliver to the data layer's variants. Locale-free.
namespace DbValueText {

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fraction]]" (blank or 'T'), "HH:MM[:SS]" (on 1899-12-30).
bool ParseDateTime(std::string_view text, double& oleDate);
// True when `text` has exactly the form of a date-time ("YYYY-MM-DD HH:MM:SS", optional fraction).
bool LooksLikeDateTime(std::string_view text);

bool ParseInt64(std::string_view text, int64_t& out);
bool ParseDouble(std::string_view text, double& out);

// A variant of `tag` from the engine's text; an unparsable value becomes a string variant.
CvOleVariant FromText(uint16_t tag, std::string_view text);

} // namespace DbValueText
