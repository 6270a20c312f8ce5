#include "CliDay.h"

#include <cstdio>

std::optional<CvOldDateTime> CliParseDay(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) {
        return std::nullopt;
    }
    CvOldDateTime day(y, m, d, 0, 0, 0);
    if (day.GetStatus() != CvOldDateTime::valid) {
        return std::nullopt;
    }
    return day;
}

CLI::Validator CliIsDay() {
    return CLI::Validator(
        [](std::string& text) {
            return CliParseDay(text) ? std::string() : "'" + text + "' is not a day of the form YYYY-MM-DD";
        },
        "");
}
