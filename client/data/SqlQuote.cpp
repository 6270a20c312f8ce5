/*
 * Builds SQL text from templates. SqlFormat walks the template once, takes one SqlArg for each
 * placeholder in order, checks that its kind fits and writes it out. Texts are quoted by SqlQuote,
 * and numbers go through std::to_chars so the locale does not matter. Dates are turned into quoted
 * fragments, or NULL, when the SqlArg is built. A wrong kind, too few arguments or too many all
 * throw std::logic_error.
 */
#include "SqlQuote.h"

#include "CvOldDateTime.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

std::string SqlQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    // Only the single quote is doubled; for example, O'Neil becomes 'O''Neil'.
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') {
            out.push_back('\'');
        }
    }
    out.push_back('\'');
    return out;
}

namespace {
// Only a valid value counts as set, so null and invalid dates are both written as NULL.
bool IsSet(const CvOldDateTime& value) {
    return value.GetStatus() == CvOldDateTime::valid;
}

void AppendInt(std::string& out, int64_t value) {
    // 24 bytes hold the longest int64, which is 20 characters with its sign.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void AppendFixed6(std::string& out, double value) {
    // 400 bytes leave room for the largest double in fixed notation, about 309 integer digits,
    // plus the point and six decimals.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) {
        throw std::logic_error("SqlFormat: %f value cannot be written");
    }
    out.append(buf, res.ptr);
}

[[noreturn]] void Mismatch(std::string_view placeholder, std::string_view sqlTemplate) {
    throw std::logic_error("SqlFormat: argument does not fit " + std::string(placeholder) + " in \"" +
                           std::string(sqlTemplate) + "\"");
}
} // namespace

std::string SqlDateTimeText(const CvOldDateTime& value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", value.GetYear(), value.GetMonth(),
                  value.GetDay(), value.GetHour(), value.GetMinute(), value.GetSecond());
    return buf;
}

std::string SqlDateText(const CvOldDateTime& value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", value.GetYear(), value.GetMonth(), value.GetDay());
    return buf;
}

SqlArg SqlArg::Fragment(std::string_view sql) {
    return SqlArg(Kind::Fragment, std::string(sql));
}

SqlArg SqlArg::DateTime(const CvOldDateTime& value) {
    // The result is a quoted fragment, so %s writes it unchanged, without quoting it a second
    // time.
    return SqlArg(Kind::Fragment, IsSet(value) ? SqlQuote(SqlDateTimeText(value)) : std::string("NULL"));
}

SqlArg SqlArg::Date(const CvOldDateTime& value) {
    return SqlArg(Kind::Fragment, IsSet(value) ? SqlQuote(SqlDateText(value)) : std::string("NULL"));
}

std::string SqlFormat(std::string_view tmpl, std::initializer_list<SqlArg> args) {
    std::string out;
    out.reserve(tmpl.size() + 16 * args.size());
    auto next = args.begin();
    // Arguments are used strictly in order, and running out of them throws with the placeholder
    // and the template in the message.
    auto take = [&](std::string_view placeholder) -> const SqlArg& {
        if (next == args.end()) {
            throw std::logic_error("SqlFormat: too few arguments for " + std::string(placeholder) + " in \"" +
                                   std::string(tmpl) + "\"");
        }
        return *next++;
    };

    for (size_t i = 0; i < tmpl.size(); ++i) {
        char c = tmpl[i];
        // A '%' as the last character of the template is copied as it stands.
        if (c != '%' || i + 1 >= tmpl.size()) {
            out.push_back(c);
            continue;
        }
        std::string_view rest = tmpl.substr(i + 1);
        if (rest[0] == '%') {
            out.push_back('%');
            ++i;
        } else if (rest[0] == 'd') {
            const SqlArg& arg = take("%d");
            // An Int64 is accepted for %d when it fits in 32 bits; 3000000000 throws.
            if (arg.GetKind() == SqlArg::Kind::Int32 ||
                (arg.GetKind() == SqlArg::Kind::Int64 && arg.GetInt() >= INT32_MIN &&
                 arg.GetInt() <= INT32_MAX)) {
                AppendInt(out, arg.GetInt());
            } else {
                Mismatch("%d", tmpl);
            }
            ++i;
        } else if (rest.substr(0, 4) == "I64d") {
            const SqlArg& arg = take("%I64d");
            if (arg.GetKind() != SqlArg::Kind::Int32 && arg.GetKind() != SqlArg::Kind::Int64) {
                Mismatch("%I64d", tmpl);
            }
            AppendInt(out, arg.GetInt());
            i += 4;
        } else if (rest[0] == 'f') {
            const SqlArg& arg = take("%f");
            if (arg.GetKind() == SqlArg::Kind::Double) {
                AppendFixed6(out, arg.GetDouble());
            } else if (arg.GetKind() == SqlArg::Kind::Int32 || arg.GetKind() == SqlArg::Kind::Int64) {
                // Integers are accepted for %f and written as doubles; for example, 7 becomes
                // 7.000000.
                AppendFixed6(out, static_cast<double>(arg.GetInt()));
            } else {
                Mismatch("%f", tmpl);
            }
            ++i;
        } else if (rest[0] == 's') {
            const SqlArg& arg = take("%s");
            // The template's own quotes must sit directly around %s. Example: "name = '%s'" with
            // O'Neil gives name = 'O''Neil'.
            bool insideQuotes = i > 0 && tmpl[i - 1] == '\'' && i + 2 < tmpl.size() && tmpl[i + 2] == '\'';
            if (arg.GetKind() == SqlArg::Kind::Fragment) {
                out.append(arg.GetText());
            } else if (arg.GetKind() != SqlArg::Kind::Text) {
                Mismatch("%s", tmpl);
            } else if (insideQuotes) {
                std::string quoted = SqlQuote(arg.GetText());
                out.append(quoted, 1, quoted.size() - 2);
            } else {
                out.append(SqlQuote(arg.GetText()));
            }
            ++i;
        } else {
            // Only the '%' is written here. The next character is handled by the next pass of the
            // loop, so "%x" comes out unchanged.
            out.push_back(c);
        }
    }
    // Arguments left over after the last placeholder also count as a programming error.
    if (next != args.end()) {
        throw std::logic_error("SqlFormat: too many arguments for \"" + std::string(tmpl) + "\"");
    }
    return out;
}
