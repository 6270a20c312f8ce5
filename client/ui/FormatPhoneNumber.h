#pragma once

#include <string>
#include <string_view>

// Korean telephone numbers with dashes: "0212345678" gives "02-1234-5678", "01012345678" gives
// "010-1234-5678", "15881234" gives "1588-1234". Dashes in the input are ignored; a number that starts
// with neither "0" nor "1" gives an empty text; a second digit "0" (international prefix) is left as is.
// Pure function: any thread.
std::string FormatPhoneNumber(std::string_view text);
