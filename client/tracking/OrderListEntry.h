#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <string>

// One order of the order state list, as the list query returns it. A column that is missing or NULL
// leaves the default (empty text, 0, the zero date).
// Plain value type: any thread.
struct OrderListEntry {
    int64_t receiptId = 0;
    std::string invoice;
    std::string fromCustName;
    std::string fromMobilePhone;
    std::string toCustName;
    std::string toMobilePhone;
    int32_t totalCost = 0; // won
    std::string fromLocName;
    std::string toLocName;
    CvOldDateTime orderTime;
};
