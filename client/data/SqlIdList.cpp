/*
 * Joins the ids with a comma and a space; for example, {4, -1} gives "4, -1".
 */
#include "SqlIdList.h"

std::string SqlIdList(const std::vector<int32_t>& ids) {
    std::string text;
    for (int32_t id : ids) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(id);
    }
    return text;
}
