/*
 * Reads numbers held as text, turns the three stored goods flags into one handling kind, and
 * fetches what a leg stores by its 1-based PathOrder.
 */
#include "OrderReceipt.h"

#include <cctype>

int32_t TextToInt(std::string_view text) {
    // The cut to nine characters comes before blanks are skipped, so leading blanks count against
    // the nine; "1234567890" reads 123456789.
    text = text.substr(0, 9);
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0; // nine characters never overflow this
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t OrderGoods::KindFromFlags(int32_t isRuin, int32_t isDecay, int32_t isValuable) {
    if (isRuin != 0) {
        return 1;
    }
    if (isDecay != 0) {
        return 2;
    }
    return isValuable != 0 ? 3 : 0;
}

OrderLeg OrderReceipt::LegData(int32_t pathOrder) const {
    // PathOrder 1 maps to legs[0]; 0, a negative value, or a PathOrder past the stored entries
    // (e.g. 3 with two entries) gives a default leg.
    if (pathOrder < 1 || static_cast<size_t>(pathOrder) > legs.size()) {
        return {};
    }
    return legs[static_cast<size_t>(pathOrder) - 1];
}
