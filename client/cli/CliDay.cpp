#include "CliDay.h"

#include "CliDigits.h"

std::optional<CvOldDateTime> CliParseDay(const std::string& text) {
    // Digits exactly where the form has them: " 1" or "+1" would pass a number conversion.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !CliAllDigits(text.substr(0, 4), 4) ||
        !CliAllDigits(text.substr(5, 2), 2) || !CliAllDigits(text.substr(8, 2), 2)) {
        return std::nullopt;
    }
    const int y = std::stoi(text.substr(0, 4));
    const int m = std::stoi(text.substr(5, 2));
    const int d = std::stoi(text.substr(8, 2));
    CvOldDateTime day(y, m, d, 0, 0, 0);
    // The statements ask up to the day after the last day: that day must exist too.
    if (day.GetStatus() != CvOldDateTime::valid || (day + CvOldDateTimeSpan(1, 0, 0, 0)).GetYear() < 0) {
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
