#include "FareRounding.h"

namespace {
enum class Mode { Down, Up, Nearest };

int64_t Round(int64_t amount, int64_t unit, Mode mode) {
    if (amount < 1) {
        return 0;
    }
    if (amount <= unit) {
        return unit;
    }
    if (unit < 1) {
        return amount;
    }
    const int64_t remainder = amount % unit;
    // An exact multiple stays as it is under every rule (with a unit of 1, half a unit is 0).
    int64_t rounded = amount - remainder;
    if ((mode == Mode::Up && remainder != 0) ||
        (mode == Mode::Nearest && remainder != 0 && remainder >= (unit >> 1))) {
        rounded += unit;
    }
    return rounded;
}
} // namespace

int64_t FareRounding::Down(int64_t amount, int64_t unit) {
    return Round(amount, unit, Mode::Down);
}

int64_t FareRounding::Up(int64_t amount, int64_t unit) {
    return Round(amount, unit, Mode::Up);
}

int64_t FareRounding::Nearest(int64_t amount, int64_t unit) {
    return Round(amount, unit, Mode::Nearest);
}
