#pragma once

#include <string>
#include <string_view>

// SHA-256 of the bytes of a text, as 64 lower-case hex digits. Pure function: any thread.
std::string Sha256Hex(std::string_view data);
