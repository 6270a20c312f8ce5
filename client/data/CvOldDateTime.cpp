/*
 * Converts between calendar fields, text, variants and OLE day numbers, and does arithmetic on
 * dates and spans. Setters go through DayNumber and EncodeDate into m_value. Readers undo the
 * negative-day encoding with ToLinear, round to whole seconds and run a 400-year-cycle calendar in
 * Breakdown, which all getters and formatters share. ParseDateText serves both ParseDateTime and
 * the variant constructor, which differ only in reporting: a status flag versus a thrown
 * CvException. Arithmetic works on the linear line and re-encodes with FromLinear, and statuses
 * combine with null outranking invalid.
 */
#include "CvOldDateTime.h"

#include "CvException.h"
#include "CvOleVariant.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <time.h>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days before each month in a common year. Index 12 is the year length, so MonthLength(y, 12)
// reads 365 - 334 = 31.
constexpr int kCumulativeDays[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr size_t kMaxPatternText = 128;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must already be 1..12, because it indexes kCumulativeDays[month - 1] unchecked.
int MonthLength(int year, int month) {
    if (month == 2 && IsLeapYear(year))
        return 29;
    return kCumulativeDays[month] - kCumulativeDays[month - 1];
}

// Day 0 is 1899-12-30. Only for checked fields: year >= 1, month 1..12.
int64_t DayNumber(int year, int month, int day) {
    const int64_t y = year;
    // y/4 - y/100 + y/400 counts leap days through year y itself, so January and February of a
    // leap year take one back below. For example, 1899-12-30 sums to 693959, which gives 0, and
    // 1900-01-01 gives 2.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kCumulativeDays[month - 1] + day;
    if (month <= 2 && IsLeapYear(year))
        --days;
    return days - 693959;
}

// The time goes on the far side of zero for negative days: day -1 at 06:00 gives -1 - 0.25 =
// -1.25. Day 0 takes the positive branch.
double EncodeDate(int64_t dayNumber, double secondsOfDay) {
    const double fraction = secondsOfDay / static_cast<double>(kSecondsPerDay);
    return dayNumber >= 0 ? static_cast<double>(dayNumber) + fraction
                          : static_cast<double>(dayNumber) - fraction;
}

// The upper bound is the exclusive start of the day after MaxDay, so every time of day on
// 9999-12-31 counts.
bool IsRepresentableLinear(double linear) {
    return linear >= CvOldDateTime::MinDay && linear < CvOldDateTime::MaxDay + 1.0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// strftime in the "C" locale, whatever the process locale is; "" when the text would not fit.
std::string FormatTm(const char* pattern, const tm& parts) {
    // The locale is created once on the first call and reused; if newlocale fails, every call
    // returns "".
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (pattern == nullptr || cLocale == static_cast<locale_t>(nullptr))
        return {};
    char buffer[kMaxPatternText + 1];
    // strftime_l returns 0 when the text plus its terminator would exceed the 129-byte buffer, so
    // output longer than 128 characters becomes "".
    const size_t length = strftime_l(buffer, sizeof buffer, pattern, &parts, cLocale);
    return std::string(buffer, length);
}

// Builds a tm for the zero date: year 1899, December 30, a Saturday, and year day 363 counted from
// 0.
tm ZeroDateTm() {
    tm parts{};
    parts.tm_year = -1;
    parts.tm_mon = 11;
    parts.tm_mday = 30;
    parts.tm_wday = 6;
    parts.tm_yday = 363;
    parts.tm_isdst = -1; // no zone: %Z and %z stay empty instead of naming this machine's zone
    return parts;
}

enum class ParseResult { ok, mismatch, overflow };

class DateTextReader {
public:
    explicit DateTextReader(std::string_view text) : m_text(text) {}

    // Reads min..max digits into value (saturating far beyond any date field).
    bool Number(size_t minDigits, size_t maxDigits, int64_t& value) {
        // Consumes at most maxDigits digits. It fails when fewer than minDigits were read or when
        // a further digit follows, so "123" read with a maximum of 2 is rejected rather than
        // split.
        size_t count = 0;
        value = 0;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]) && count < maxDigits) {
            // Accumulation stops near 1e9 but digits are still consumed, so a very long year reads
            // as one large value and fails the range check later.
            if (value < 1000000000)
                value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        return count >= minDigits && (m_pos == m_text.size() || !IsDigit(m_text[m_pos]));
    }
    bool Take(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    bool AtEnd() const { return m_pos == m_text.size(); }
    void SkipBlanks() {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos]))
            ++m_pos;
    }
    // Digits after a decimal point, as a fraction of one.
    bool Fraction(double& value) {
        // Fails when there are no digits, so a trailing "." is a mismatch; ".25" gives 0.25.
        double scale = 0.1;
        size_t count = 0;
        value = 0.0;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            value += (m_text[m_pos] - '0') * scale;
            scale /= 10.0;
            ++m_pos;
            ++count;
        }
        return count > 0;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

ParseResult ParseDateText(std::string_view text, double& value) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    DateTextReader reader(text);
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double fraction = 0.0;
    // The year takes four or more digits with no upper limit, so "20231-01-01" parses and is then
    // reported as an overflow.
    if (!reader.Number(4, std::numeric_limits<size_t>::max(), year))
        return ParseResult::mismatch;
    // Whichever of -, / or . follows the year must also separate month and day, so "2023-01/05" is
    // a mismatch.
    const char separator = reader.Peek();
    if (separator != '-' && separator != '/' && separator != '.')
        return ParseResult::mismatch;
    reader.Take(separator);
    if (!reader.Number(1, 2, month) || !reader.Take(separator) || !reader.Number(1, 2, day))
        return ParseResult::mismatch;
    // A date alone means midnight; otherwise a 'T' or at least one blank must come before the
    // time.
    if (!reader.AtEnd()) {
        if (!reader.Take('T')) {
            if (!IsBlank(reader.Peek()))
                return ParseResult::mismatch;
            reader.SkipBlanks();
        }
        // The hour takes one or two digits and the minute exactly two, so "9:05" is accepted and
        // "9:5" is not.
        if (!reader.Number(1, 2, hour) || !reader.Take(':') || !reader.Number(2, 2, minute))
            return ParseResult::mismatch;
        // Seconds are optional and a fraction is read only after them, so "12:30.5" fails at the
        // end check.
        if (reader.Take(':')) {
            if (!reader.Number(2, 2, second))
                return ParseResult::mismatch;
            if (reader.Take('.') && !reader.Fraction(fraction))
                return ParseResult::mismatch;
        }
        if (!reader.AtEnd())
            return ParseResult::mismatch;
    }

    // Fields no calendar has are not a date; a real date outside the years held is an overflow.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return ParseResult::mismatch;
    // The year may be near 1e10 after saturation. Its remainder mod 400, shifted up by 400, keeps
    // the same leap rule and fits an int: 2000 gives 400 (leap) and 1900 gives 700 (not leap).
    const int checkYear = static_cast<int>(year % 400 + 400); // same leap rule, no overflow
    if (day > MonthLength(checkYear, static_cast<int>(month)))
        return ParseResult::mismatch;
    // Field checks come first, so "0099-02-30" is a mismatch and only a real date out of range,
    // such as "0099-02-28", is an overflow.
    if (year < 100 || year > 9999)
        return ParseResult::overflow;

    // For example, "2023-01-01 12:00:00.5" gives 43200.5 seconds, added as a fraction to day
    // 44927.
    const double seconds = static_cast<double>(hour * 3600 + minute * 60 + second) + fraction;
    value = EncodeDate(DayNumber(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)),
                       seconds);
    return ParseResult::ok;
}

[[noreturn]] void ThrowConversion(int32_t code) {
    throw CvException("CvOleVariant", "ERROR", code);
}

} // namespace

// ---- CvOldDateTime ----

CvOldDateTime::CvOldDateTime(double oleDate) : m_value(oleDate) {}

CvOldDateTime CvOldDateTime::FromTimeT(time_t seconds) {
    CvOldDateTime result;
    tm local{};
    // localtime_r reads seconds in the process time zone. The tm_year guard keeps the +1900 from
    // overflowing int, and SetDateTime can still mark years outside 100..9999 invalid.
    if (localtime_r(&seconds, &local) == nullptr || local.tm_year > std::numeric_limits<int>::max() - 1900) {
        result.m_status = invalid;
        return result;
    }
    result.SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
    return result;
}

CvOldDateTime::CvOldDateTime(int year, int month, int day, int hour, int minute, int second) {
    // On bad fields m_value stays 0.0 and the status becomes invalid.
    SetDateTime(year, month, day, hour, minute, second);
}

CvOldDateTime::CvOldDateTime(const CvOleVariant& value) {
    double number = 0.0;
    switch (value.Type()) {
    case VT_DATE:
        // VT_DATE is stored without the range check that the numeric cases get below.
        m_value = value.AsDate();
        return;
    case VT_I2:
    case VT_I4:
    case VT_I8:
        number = static_cast<double>(value.AsInt64());
        break;
    case VT_R4:
    case VT_R8:
        number = value.AsDouble();
        break;
    case VT_CY:
        // The currency is a scaled integer, so a GetValue() of 15000 reads as 1.5 days.
        number = static_cast<double>(value.AsCurrency().GetValue()) / 10000.0;
        break;
    case VT_DECIMAL:
        number = value.AsDecimal().ToDouble();
        break;
    case VT_BSTR:
        // Parsed text is already in range, so it returns before the linear check below.
        switch (ParseDateText(value.AsString(), number)) {
        case ParseResult::ok:
            m_value = number;
            return;
        case ParseResult::overflow:
            ThrowConversion(CvException::Overflow);
        case ParseResult::mismatch:
            ThrowConversion(CvException::TypeMismatch);
        }
        break;
    default:
        ThrowConversion(CvException::TypeMismatch);
    }
    // The range is checked on the linear line, so -1.25 is checked as -0.75.
    if (!IsRepresentableLinear(ToLinear(number)))
        ThrowConversion(CvException::Overflow);
    m_value = number;
}

int CvOldDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Years below 100 fall outside the days held, and negative times would move the date.
    const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= MonthLength(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
                    minute <= 59 && second >= 0 && second <= 59;
    // month is range-checked before MonthLength reads the table. On failure m_value keeps its
    // previous content.
    if (!ok) {
        m_status = invalid;
        return invalid;
    }
    m_value = EncodeDate(DayNumber(year, month, day), hour * 3600.0 + minute * 60.0 + second);
    m_status = valid;
    return valid;
}

int CvOldDateTime::SetDate(int year, int month, int day) {
    return SetDateTime(year, month, day, 0, 0, 0);
}

int CvOldDateTime::SetTime(int hour, int minute, int second) {
    // 1899-12-30 is day 0, so only the time fraction is stored: 06:00 gives 0.25.
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

double CvOldDateTime::ToLinear(double oleDate) {
    // Non-negative values and NaN pass through unchanged. For a negative value the fraction is
    // flipped: trunc(-1.25) = -1, then -1 + 0.25 = -0.75.
    if (!(oleDate < 0.0))
        return oleDate;
    const double day = std::trunc(oleDate);
    return day + (day - oleDate);
}

double CvOldDateTime::FromLinear(double days) {
    if (!(days < 0.0))
        return days;
    // Inverse of ToLinear: -0.25 floors to -1 with fraction 0.75 and becomes -1.75, which is
    // 1899-12-29 18:00.
    const double day = std::floor(days);
    const double fraction = days - day;
    return day < 0.0 ? day - fraction : fraction;
}

bool CvOldDateTime::Breakdown(Parts& parts) const {
    if (m_status != valid)
        return false;
    const double linear = ToLinear(m_value);
    if (!IsRepresentableLinear(linear))
        return false;
    // Round to the nearest second on the straight time line, so that the negative-day encoding rounds
    // towards the right neighbouring day; never past the last day held.
    int64_t total = static_cast<int64_t>(std::floor(linear * kSecondsPerDay + 0.5));
    // The clamp stops one second before the day after MaxDay; without it, a value in the last half
    // second of 9999-12-31 would round into year 10000.
    const int64_t end = (static_cast<int64_t>(MaxDay) + 1) * kSecondsPerDay;
    if (total >= end)
        total = end - 1;
    int64_t days = total / kSecondsPerDay;
    int64_t seconds = total % kSecondsPerDay;
    // Integer division truncates towards zero. For example, linear -0.75 gives total -64800, days
    // 0 and seconds -64800, corrected to day -1 at 21600 seconds, which is 06:00 on 1899-12-29.
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --days;
    }

    // Civil date from days in 400-year cycles of 146097 days, counted from 0000-03-01.
    const int64_t z = days + 693899; // days since 0000-03-01
    // Floor division for negative z keeps dayOfEra within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Traced for days 0: z 693899, era 4, dayOfEra 109511, yearOfEra 299, dayOfYear 304, mp 9, day
    // 30, month 12, year 1899.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // mp counts months from March, so January and February belong to the following calendar year.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    parts.year = static_cast<int>(year);
    parts.month = static_cast<int>(month);
    parts.day = static_cast<int>(day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    // days + 693958 stays positive over the held range (36524 at MinDay), so % gives 0..6; day 0
    // gives 7, Saturday.
    parts.dayOfWeek = static_cast<int>((days + 693958) % 7 + 1);
    // For day 0, DayNumber(1899, 1, 1) is -363, which gives day 364.
    parts.dayOfYear = static_cast<int>(days - DayNumber(parts.year, 1, 1) + 1);
    return true;
}

// The member pointer picks one field after a full Breakdown, so each getter repeats the whole
// computation.
int CvOldDateTime::Component(int Parts::*field) const {
    Parts parts{};
    return Breakdown(parts) ? parts.*field : -1;
}

int CvOldDateTime::GetYear() const {
    return Component(&Parts::year);
}

int CvOldDateTime::GetMonth() const {
    return Component(&Parts::month);
}

int CvOldDateTime::GetDay() const {
    return Component(&Parts::day);
}

int CvOldDateTime::GetHour() const {
    return Component(&Parts::hour);
}

int CvOldDateTime::GetMinute() const {
    return Component(&Parts::minute);
}

int CvOldDateTime::GetSecond() const {
    return Component(&Parts::second);
}

int CvOldDateTime::GetDayOfWeek() const {
    return Component(&Parts::dayOfWeek);
}

int CvOldDateTime::GetDayOfYear() const {
    return Component(&Parts::dayOfYear);
}

std::string CvOldDateTime::Format() const {
    Parts parts{-1, -1, -1, -1, -1, -1, -1, -1};
    Breakdown(parts);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%4d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
    return buffer;
}

std::string CvOldDateTime::Format(const char* pattern) const {
    // Null is checked before Breakdown, which would otherwise turn it into the invalid text.
    if (m_status == null)
        return {};
    Parts parts{};
    if (!Breakdown(parts))
        return "Invalid datetime";
    tm broken{};
    broken.tm_year = parts.year - 1900;
    broken.tm_mon = parts.month - 1;
    broken.tm_mday = parts.day;
    broken.tm_hour = parts.hour;
    broken.tm_min = parts.minute;
    broken.tm_sec = parts.second;
    // tm counts weekdays from Sunday = 0 and year days from 0, one less than Parts does.
    broken.tm_wday = parts.dayOfWeek - 1;
    broken.tm_yday = parts.dayOfYear - 1;
    broken.tm_isdst = -1;
    return FormatTm(pattern, broken);
}

// flags and lcid are ignored; Breakdown only decides between the invalid text and Format().
std::string CvOldDateTime::FormatLocale(uint32_t /*flags*/, uint32_t /*lcid*/) const {
    if (m_status == null)
        return {};
    Parts parts{};
    if (!Breakdown(parts))
        return "Invalid Datetime";
    return Format();
}

bool CvOldDateTime::ParseDateTime(std::string_view text, uint32_t /*flags*/, uint32_t /*lcid*/) {
    double value = 0.0;
    switch (ParseDateText(text, value)) {
    case ParseResult::ok:
        m_value = value;
        m_status = valid;
        return true;
    case ParseResult::overflow:
        m_value = -1.0;
        m_status = invalid;
        return false;
    case ParseResult::mismatch:
        break;
    }
    m_value = 0.0;
    m_status = invalid;
    return false;
}

bool CvOldDateTime::operator==(const CvOldDateTime& other) const {
    // The status is compared first, so an invalid 0.0 never equals the valid zero date.
    if (m_status != other.m_status)
        return false;
    if (m_status == valid)
        return ToLinear(m_value) == ToLinear(other.m_value);
    return m_value == other.m_value;
}

std::partial_ordering CvOldDateTime::operator<=>(const CvOldDateTime& other) const {
    if (m_status == valid && other.m_status == valid)
        return ToLinear(m_value) <=> ToLinear(other.m_value);
    return *this == other ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

CvOldDateTime CvOldDateTime::operator+(const CvOldDateTimeSpan& span) const {
    CvOldDateTime result;
    if (m_status == null || span.GetStatus() == CvOldDateTimeSpan::null) {
        result.m_status = null;
        return result;
    }
    // The sum is taken on the linear line and then re-encoded: 0.0 plus a span of -0.25 gives
    // linear -0.25, stored as -1.75.
    const double linear = ToLinear(m_value) + span.GetValue();
    if (m_status != valid || span.GetStatus() != CvOldDateTimeSpan::valid || !IsRepresentableLinear(linear)) {
        result.m_status = invalid;
        return result;
    }
    result.m_value = FromLinear(linear);
    return result;
}

CvOldDateTime CvOldDateTime::operator-(const CvOldDateTimeSpan& span) const {
    // Unary minus keeps the span's status, so a null or invalid span still decides the result.
    return *this + (-span);
}

CvOldDateTime& CvOldDateTime::operator+=(const CvOldDateTimeSpan& span) {
    return *this = *this + span;
}

CvOldDateTime& CvOldDateTime::operator-=(const CvOldDateTimeSpan& span) {
    return *this = *this - span;
}

CvOldDateTimeSpan CvOldDateTime::operator-(const CvOldDateTime& other) const {
    // The difference is computed whatever the statuses, and null then outranks invalid.
    CvOldDateTimeSpan result(ToLinear(m_value) - ToLinear(other.m_value));
    if (m_status == null || other.m_status == null)
        result.SetStatus(CvOldDateTimeSpan::null);
    else if (m_status != valid || other.m_status != valid)
        result.SetStatus(CvOldDateTimeSpan::invalid);
    return result;
}

// ---- CvOldDateTimeSpan ----

CvOldDateTimeSpan::CvOldDateTimeSpan(double days) : m_days(days) {}

CvOldDateTimeSpan::CvOldDateTimeSpan(int32_t days, int hours, int minutes, int seconds) {
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void CvOldDateTimeSpan::SetDateTimeSpan(int32_t days, int hours, int minutes, int seconds) {
    // Components are summed in double, so mixed signs work: (-1, -6, 0, 0) gives -1.25. The status
    // always becomes valid.
    m_days = days + (hours * 3600.0 + minutes * 60.0 + seconds) / static_cast<double>(kSecondsPerDay);
    m_status = valid;
}

int64_t CvOldDateTimeSpan::TotalSeconds() const {
    // Rounding to whole seconds first makes ten minutes, 0.00694... days, exactly 600 seconds. NaN
    // and huge values fail the check below and give 0.
    const double seconds = m_days * kSecondsPerDay;
    // Far beyond any span between two dates held; keeps the conversion defined.
    if (!(std::fabs(seconds) < 1e15))
        return 0;
    return std::llround(seconds);
}

int32_t CvOldDateTimeSpan::GetDays() const {
    return static_cast<int32_t>(TotalSeconds() / kSecondsPerDay);
}

int CvOldDateTimeSpan::GetHours() const {
    // Truncating division and % keep the sign: -1.25 days is -108000 seconds, so hours are -30 %
    // 24 = -6 and minutes 0.
    return static_cast<int>(TotalSeconds() / 3600 % 24);
}

int CvOldDateTimeSpan::GetMinutes() const {
    return static_cast<int>(TotalSeconds() / 60 % 60);
}

int CvOldDateTimeSpan::GetSeconds() const {
    return static_cast<int>(TotalSeconds() % 60);
}

double CvOldDateTimeSpan::GetTotalDays() const {
    return static_cast<double>(TotalSeconds()) / kSecondsPerDay;
}

double CvOldDateTimeSpan::GetTotalHours() const {
    return static_cast<double>(TotalSeconds()) / 3600.0;
}

double CvOldDateTimeSpan::GetTotalMinutes() const {
    return static_cast<double>(TotalSeconds()) / 60.0;
}

double CvOldDateTimeSpan::GetTotalSeconds() const {
    return static_cast<double>(TotalSeconds());
}

std::string CvOldDateTimeSpan::Format(const char* pattern) const {
    if (m_status == null)
        return {};
    if (m_status != valid)
        return "Invalid Datetimespan";
    if (pattern == nullptr)
        return {};
    std::string expanded;
    for (const char* p = pattern; *p != '\0'; ++p) {
        // %D becomes the day count before strftime runs. Every other % pair is copied as two
        // characters, so "%%D" stays a literal "%D" rather than days, and a trailing lone % is
        // copied as is.
        if (*p == '%' && p[1] == 'D') {
            expanded += std::to_string(GetDays());
            ++p;
        } else if (*p == '%' && p[1] != '\0') {
            expanded += p[0];
            expanded += p[1];
            ++p;
        } else {
            expanded += *p;
        }
    }
    // Hours, minutes and seconds go into a tm on the zero date, so date specifiers format
    // 1899-12-30. The expanded text is still limited to 128 characters.
    tm parts = ZeroDateTm();
    parts.tm_hour = GetHours();
    parts.tm_min = GetMinutes();
    parts.tm_sec = GetSeconds();
    return FormatTm(expanded.c_str(), parts);
}

bool CvOldDateTimeSpan::operator==(const CvOldDateTimeSpan& other) const {
    // Compares exact day values, unlike CvOldDateTime, which compares linear positions.
    return m_status == other.m_status && m_days == other.m_days;
}

std::partial_ordering CvOldDateTimeSpan::operator<=>(const CvOldDateTimeSpan& other) const {
    if (m_status == valid && other.m_status == valid)
        return m_days <=> other.m_days;
    return *this == other ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

namespace {

// Null outranks invalid, the same as for the date operators.
CvOldDateTimeSpan::DateTimeSpanStatus Combined(const CvOldDateTimeSpan& a, const CvOldDateTimeSpan& b) {
    if (a.GetStatus() == CvOldDateTimeSpan::null || b.GetStatus() == CvOldDateTimeSpan::null)
        return CvOldDateTimeSpan::null;
    if (a.GetStatus() != CvOldDateTimeSpan::valid || b.GetStatus() != CvOldDateTimeSpan::valid)
        return CvOldDateTimeSpan::invalid;
    return CvOldDateTimeSpan::valid;
}

} // namespace

CvOldDateTimeSpan CvOldDateTimeSpan::operator+(const CvOldDateTimeSpan& other) const {
    CvOldDateTimeSpan result(m_days + other.m_days);
    result.m_status = Combined(*this, other);
    return result;
}

CvOldDateTimeSpan CvOldDateTimeSpan::operator-(const CvOldDateTimeSpan& other) const {
    CvOldDateTimeSpan result(m_days - other.m_days);
    result.m_status = Combined(*this, other);
    return result;
}

CvOldDateTimeSpan CvOldDateTimeSpan::operator-() const {
    CvOldDateTimeSpan result(-m_days);
    result.m_status = m_status;
    return result;
}
