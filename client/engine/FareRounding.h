#pragma once

#include <cstdint>

// Fare amounts brought to the rounding unit U (CostConfig 100). Every rule turns an amount below 1 into 0
// and any amount from 1 to U into U; with a unit below 1 the amount stays as it is.
// Thread use: any thread.
class FareRounding {
public:
    // Whole units, remainder dropped.
    static int64_t Down(int64_t amount, int64_t unit);
    // Whole units, any remainder adding one more.
    static int64_t Up(int64_t amount, int64_t unit);
    // Whole units, a remainder of at least half a unit (U >> 1) adding one more.
    static int64_t Nearest(int64_t amount, int64_t unit);
};
