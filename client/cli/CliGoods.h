#pragma once

#include "CliDigits.h"
#include "EngineTypes.h"
#include "TransPath.h"

#include <optional>
#include <string>

// One kind of goods as the commands take it: "width,height,depth,weight,quantity,price,kind", each one to
// nine digits (spaces around a value allowed).
inline std::optional<GoodsItem> CliParseGoods(const std::string& text) {
    int32_t values[7];
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string part =
            Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (count == 7 || !CliAllDigits(part, 9)) {
            return std::nullopt;
        }
        values[count++] = static_cast<int32_t>(std::stol(part));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (count != 7) {
        return std::nullopt;
    }
    return GoodsItem{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}
