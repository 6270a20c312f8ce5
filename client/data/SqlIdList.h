#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Ids as the list of an IN condition: "1, 2, 3" ("" for none).
std::string SqlIdList(const std::vector<int32_t>& ids);
