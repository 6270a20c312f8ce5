#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <string>

// One row of the customer's referral tree: the parent and the member, with what a computation adds to
// it (the member's deliveries and points in the period).
// Plain value type: any thread.
struct ReferralLink {
    int32_t Level = 0; // 0 for the customer himself, 1 to 4 below him
    int32_t PCustID = 0;
    std::string PMiniID;
    std::string PMobileNo;
    std::string PCustName;
    CvOldDateTime PRegistDate;
    int32_t CCustID = 0;
    std::string CMiniID;
    std::string CMobileNo;
    std::string CCustName;
    CvOldDateTime CRegistDate;

    int32_t deliveryCount = 0;
    int32_t points = 0;
};
