#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class CvOleVariant;
class CvOldDateTimeSpan;

// A date and time of day as an OLE date (days since 1899-12-30 00:00, the time as the fraction of a
// day; a negative day keeps its time fraction negative too, so -1.25 is 1899-12-29 06:00) with a
// validity status. The zero value 1899-12-30 00:00:00 stands for "no time".
// Plain value type: any thread; an object shared between threads needs the caller's lock.
class CvOldDateTime {
public:
    enum DateTimeStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    // Representable days: 0100-01-01 to 9999-12-31, any time of day.
    static constexpr double MinDay = -657434.0;
    static constexpr double MaxDay = 2958465.0;

    CvOldDateTime() = default;                      // 0.0, valid
    CvOldDateTime(double oleDate);                  // valid
    static CvOldDateTime FromTimeT(time_t seconds); // through local time; invalid on failure
    CvOldDateTime(int year, int month, int day, int hour, int minute, int second);
    // VT_DATE is taken as is; numbers are OLE dates, texts are parsed; anything else, or a value that is
    // not a representable date, throws CvException("CvOleVariant", "ERROR").
    explicit CvOldDateTime(const CvOleVariant& value);

    // Years 100..9999, real calendar days, 0..23:0..59:0..59. 0 when set, 1 (status invalid) otherwise.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);     // at 00:00:00
    int SetTime(int hour, int minute, int second); // on the zero date

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    double GetValue() const { return m_value; }

    // Components rounded to the nearest second; -1 when not valid or not representable.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 Sunday .. 7 Saturday
    int GetDayOfYear() const; // 1 .. 366

    // "%4d-%02d-%02d %02d:%02d:%02d", every field -1 when not valid.
    std::string Format() const;
    // strftime-style pattern in the "C" locale, at most 128 characters (longer gives ""); "" when null,
    // "Invalid datetime" when invalid or not representable.
    std::string Format(const char* pattern) const;
    // "YYYY-MM-DD HH:MM:SS" whatever the flags and locale; "" when null, "Invalid Datetime" when invalid.
    std::string FormatLocale(uint32_t flags = 0, uint32_t lcid = 0) const;

    // Reads "YYYY-MM-DD", "YYYY/MM/DD" or "YYYY.MM.DD", optionally followed (after 'T' or blanks) by
    // "HH:MM" or "HH:MM:SS" with an optional fraction of a second; surrounding blanks are ignored.
    // Not a date (including impossible fields such as 2023-02-30 or 25:00): 0.0, invalid, false.
    // A year outside 100..9999: -1.0, invalid, false. Never throws for bad text.
    bool ParseDateTime(std::string_view text, uint32_t flags = 0, uint32_t lcid = 0);

    // Valid values compare in time order (also across the negative-day encoding); values that are not
    // valid are equal only to the same status and value and are unordered against the rest.
    bool operator==(const CvOldDateTime& other) const;
    std::partial_ordering operator<=>(const CvOldDateTime& other) const;

    // A null operand gives null, else an invalid operand or a result outside the range gives invalid.
    CvOldDateTime operator+(const CvOldDateTimeSpan& span) const;
    CvOldDateTime operator-(const CvOldDateTimeSpan& span) const;
    CvOldDateTime& operator+=(const CvOldDateTimeSpan& span);
    CvOldDateTime& operator-=(const CvOldDateTimeSpan& span);
    CvOldDateTimeSpan operator-(const CvOldDateTime& other) const;

    // Days on a straight line (the negative-day encoding undone): -1.25 gives -0.75.
    static double ToLinear(double oleDate);
    static double FromLinear(double days);

private:
    struct Parts {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool Breakdown(Parts& parts) const;
    int Component(int Parts::*field) const;

    double m_value = 0.0;
    DateTimeStatus m_status = valid;
};

// A length of time in days (fractions for the time) with a validity status.
// Plain value type: any thread; an object shared between threads needs the caller's lock.
class CvOldDateTimeSpan {
public:
    enum DateTimeSpanStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    CvOldDateTimeSpan() = default;  // 0, valid
    CvOldDateTimeSpan(double days); // valid
    CvOldDateTimeSpan(int32_t days, int hours, int minutes, int seconds);
    void SetDateTimeSpan(int32_t days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    double GetValue() const { return m_days; }

    // Components of the span rounded to the nearest second, each carrying the span's sign:
    // -1 day 6 hours gives GetDays() -1 and GetHours() -6.
    int32_t GetDays() const;
    int GetHours() const;
    int GetMinutes() const;
    int GetSeconds() const;
    // Totals of the span rounded to the nearest second, so ten minutes are exactly 10.0 minutes.
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;

    // "%D" gives the whole days, the rest is a strftime-style pattern over hours, minutes and seconds;
    // "" when null, "Invalid Datetimespan" when invalid.
    std::string Format(const char* pattern) const;

    bool operator==(const CvOldDateTimeSpan& other) const;
    std::partial_ordering operator<=>(const CvOldDateTimeSpan& other) const;
    CvOldDateTimeSpan operator+(const CvOldDateTimeSpan& other) const;
    CvOldDateTimeSpan operator-(const CvOldDateTimeSpan& other) const;
    CvOldDateTimeSpan operator-() const;

private:
    int64_t TotalSeconds() const;

    double m_days = 0.0;
    DateTimeSpanStatus m_status = valid;
};
