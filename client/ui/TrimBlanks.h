#pragma once

#include <string>
#include <string_view>

// The text as typed without its leading and trailing blanks (spaces, tabs, line breaks); what every form
// does to a field before using it. Pure function: any thread.
std::string TrimBlanks(std::string_view text);
