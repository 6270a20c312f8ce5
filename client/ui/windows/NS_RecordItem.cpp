/*
 * Implements the typed report cells: captions, comparisons, numeric sort keys, sums into a 96-bit
 * total and parsing of in-place edits. Comparisons use the other cell's value only when it has the
 * same type and otherwise defer to ReportRecordItem::Compare. Sort keys are numbers only while a
 * double holds the value exactly; larger or invalid values report SortKind::Custom. Amounts and
 * counts are summed as whole parts through Truncate. Date and clock edits rebuild a CvOldDateTime,
 * keep the other half of a valid old value, and leave the cell untouched on text they cannot read.
 */
#include "NS_RecordItem.h"

#include "FormatMoney.h"
#include "FormatPhoneNumber.h"

#include <QPainter>
#include <QRect>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>

QString ReportItemDateTime::GetCaption() const {
    // An invalid date-time shows as an empty cell.
    if (m_value.GetStatus() != CvOldDateTime::valid) {
        return {};
    }
    return QString::fromStdString(m_value.Format("%Y-%m-%d %H:%M"));
}

ReportRecordItem::SortKind ReportItemDateTime::GetSortKey(double& number, QStringView&) const {
    // Invalid values report Custom and leave number unchanged; valid ones sort by the number
    // ToLinear gives.
    if (m_value.GetStatus() != CvOldDateTime::valid) {
        return SortKind::Custom;
    }
    number = CvOldDateTime::ToLinear(m_value.GetValue());
    return SortKind::Number;
}

int ReportItemDateTime::Compare(const ReportRecordItem& other) const {
    if (const auto* date = dynamic_cast<const ReportItemDateTime*>(&other)) {
        // The three-way result is folded to -1, 0 or 1 for the caller.
        const auto order = m_value <=> date->m_value;
        if (order < 0) {
            return -1;
        }
        return order > 0 ? 1 : 0;
    }
    return ReportRecordItem::Compare(other);
}

namespace NS_RecordItem {
namespace {

bool IsZeroDate(const CvOldDateTime& value) {
    // The zero date is a default-constructed CvOldDateTime; RIDate and RIClock test for it before
    // testing validity.
    return value == CvOldDateTime();
}

// Whole part of a number as a 96-bit integer: truncation toward zero without the wrap-around that a
// cast to a 32-bit integer would give for amounts beyond its range.
CInt96 Truncate(double value) {
    // NaN and infinities give a default CInt96 instead of an undefined cast.
    if (!std::isfinite(value)) {
        return CInt96();
    }
    const double whole = std::trunc(value);
    // Below about 9.2e18 the int64 cast cannot overflow, since int64 ends near 9.22e18; larger
    // whole parts go through their full decimal text, e.g. 1e19 as "10000000000000000000".
    if (std::fabs(whole) < 9.2e18) {
        return CInt96(static_cast<int64_t>(whole));
    }
    CInt96 result;
    CInt96::FromText(QString::number(whole, 'f', 0).toStdString(), result);
    return result;
}

} // namespace

void RIText::OnEditText(const QString& text) {
    // Blanks at both ends are dropped, so "  abc " stores "abc".
    SetValue(text.trimmed());
}

void RIPhone::OnEditText(const QString& text) {
    SetValue(QString::fromStdString(FormatPhoneNumber(text.toStdString())));
}

QString RIBigInt::GetCaption() const {
    return QString::fromStdString(CInt96(m_value).ToString());
}

int RIBigInt::Compare(const ReportRecordItem& other) const {
    if (const auto* big = dynamic_cast<const RIBigInt*>(&other)) {
        // Subtracting the two comparisons gives -1, 0 or 1 without the overflow that m_value minus
        // the other value could hit near the int64 limits.
        return (m_value > big->m_value) - (m_value < big->m_value);
    }
    return ReportRecordItem::Compare(other);
}

namespace {
// Whole numbers up to 2^53 are exact as doubles.
constexpr int64_t kExactInDouble = int64_t(1) << 53;
} // namespace

ReportRecordItem::SortKind RIBigInt::GetSortKey(double& number, QStringView&) const {
    // Beyond ±2^53 a double would round neighbouring values together, so such values report Custom
    // instead of a number.
    if (m_value > kExactInDouble || m_value < -kExactInDouble) {
        return SortKind::Custom;
    }
    number = static_cast<double>(m_value);
    return SortKind::Number;
}

bool RIBigInt::AddTo(CInt96& sum) const {
    sum += m_value;
    return true;
}

CInt96 RICost::GetWholeValue() const {
    return Truncate(GetValue());
}

QString RICost::GetCaption() const {
    const double value = GetValue();
    // These amounts are formatted from their own decimal text rather than through Truncate's int64
    // path, which stops at the same bound.
    if (std::isfinite(value) && std::fabs(value) >= 9.2e18) {
        // Too large for any integer type: write the whole part as the number itself says it.
        return QString::fromStdString(FormatMoney(QString::number(std::trunc(value), 'f', 0).toStdString()));
    }
    const CInt96 whole = GetWholeValue();
    if (!whole.FitsInt64()) {
        return QString::fromStdString(FormatMoney(whole));
    }
    // The common case, written straight into the caption: grids format a whole column of these.
    const int64_t v = whole.ToInt64();
    // Negating in unsigned arithmetic keeps INT64_MIN's magnitude representable, where -v would
    // overflow.
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // 32 characters cover the 19 digits, 6 commas and sign of the widest int64.
    char16_t buffer[32];
    char16_t* end = buffer + std::size(buffer);
    char16_t* p = end;
    int digits = 0;
    // Digits are written right to left with a comma before every third; e.g. -1234567 fills 7,6,5,
    // then ",4,3,2", then ",1", and the sign gives "-1,234,567".
    do {
        if (digits != 0 && digits % 3 == 0) {
            *--p = u',';
        }
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (v < 0) {
        *--p = u'-';
    }
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

bool RICost::AddTo(CInt96& sum) const {
    // Sums use the truncated whole part, so 1234.9 adds 1234 and -2.5 adds -2.
    sum += GetWholeValue();
    return true;
}

QString RICostL::GetCaption() const {
    return QString::fromStdString(FormatMoney(m_value));
}

int RICostL::Compare(const ReportRecordItem& other) const {
    if (const auto* cost = dynamic_cast<const RICostL*>(&other)) {
        return m_value.Compare(cost->m_value);
    }
    return ReportRecordItem::Compare(other);
}

ReportRecordItem::SortKind RICostL::GetSortKey(double& number, QStringView&) const {
    // The same 2^53 bound as RIBigInt, compared as CInt96 so values beyond int64 are caught too.
    if (m_value > CInt96(kExactInDouble) || m_value < CInt96(-kExactInDouble)) {
        return SortKind::Custom;
    }
    number = m_value.ToDouble();
    return SortKind::Number;
}

bool RICostL::AddTo(CInt96& sum) const {
    sum += m_value;
    return true;
}

bool RISize::AddTo(CInt96& sum) const {
    // Fractions are dropped toward zero before adding, as for RICost.
    sum += Truncate(GetValue());
    return true;
}

bool RIInt::AddTo(CInt96& sum) const {
    sum += Truncate(GetValue());
    return true;
}

QString RIDate::GetCaption() const {
    const CvOldDateTime& value = GetValue();
    // Tested before validity so the zero date shows its dashes instead of an empty caption.
    if (IsZeroDate(value)) {
        return QStringLiteral("    -  -  ");
    }
    if (value.GetStatus() != CvOldDateTime::valid) {
        return {};
    }
    return QString::fromStdString(value.Format("%Y-%m-%d"));
}

QString RIDate::GetEditText() const {
    // The edit starts empty for the zero date rather than showing the dashes.
    return IsZeroDate(GetValue()) ? QString() : GetCaption();
}

void RIDate::OnEditText(const QString& text) {
    QString typed = text.trimmed();
    if (typed.isEmpty()) {
        // Clearing the text stores the zero date.
        SetValue(CvOldDateTime());
        return;
    }
    static const QRegularExpression eightDigits(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    // Eight digits are split 4-2-2 before parsing, e.g. "12345678" becomes "1234-56-78".
    if (const auto m = eightDigits.match(typed); m.hasMatch()) {
        typed = m.captured(1) + '-' + m.captured(2) + '-' + m.captured(3);
    }
    CvOldDateTime date;
    // Unreadable or invalid text returns without touching the value.
    if (!date.ParseDateTime(typed.toStdString()) || date.GetStatus() != CvOldDateTime::valid) {
        return;
    }
    const CvOldDateTime& old = GetValue();
    // The time of day comes from the old value only when that was valid; otherwise hour, minute
    // and second are 0.
    const bool keepTime = old.GetStatus() == CvOldDateTime::valid;
    CvOldDateTime result(date.GetYear(), date.GetMonth(), date.GetDay(), keepTime ? old.GetHour() : 0,
                         keepTime ? old.GetMinute() : 0, keepTime ? old.GetSecond() : 0);
    // The rebuilt value is stored only when it is valid.
    if (result.GetStatus() == CvOldDateTime::valid) {
        SetValue(result);
    }
}

QString RIClock::GetCaption() const {
    const CvOldDateTime& value = GetValue();
    if (IsZeroDate(value)) {
        return QStringLiteral("--:--");
    }
    if (value.GetStatus() != CvOldDateTime::valid) {
        return {};
    }
    return QString::fromStdString(value.Format("%H : %M"));
}

QString RIClock::GetEditText() const {
    const CvOldDateTime& value = GetValue();
    if (IsZeroDate(value) || value.GetStatus() != CvOldDateTime::valid) {
        return {};
    }
    return QString::fromStdString(value.Format("%H:%M"));
}

void RIClock::OnEditText(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        SetValue(CvOldDateTime());
        return;
    }
    // The first alternative takes "H:MM" or "HH:MM" with an optional ":SS" and blanks around the
    // colons; the second takes exactly four digits, which land in captures 4 and 5.
    static const QRegularExpression clock(
        QStringLiteral("^(\\d{1,2})\\s*:\\s*(\\d{2})(?:\\s*:\\s*(\\d{2}))?$|^(\\d{2})(\\d{2})$"));
    const auto m = clock.match(typed);
    if (!m.hasMatch()) {
        return;
    }
    // Capture 4 is filled only by the compact form: "0930" gives 9:30:00, while "9 : 05" gives
    // 9:05:00 because an absent seconds capture reads 0.
    const bool compact = !m.captured(4).isEmpty();
    const int hour = (compact ? m.captured(4) : m.captured(1)).toInt();
    const int minute = (compact ? m.captured(5) : m.captured(2)).toInt();
    const int second = compact ? 0 : m.captured(3).toInt();
    // Out-of-range parts such as "24:00" or "12:60" are rejected and the value kept.
    if (hour > 23 || minute > 59 || second > 59) {
        return;
    }
    const CvOldDateTime& old = GetValue();
    CvOldDateTime result;
    // A valid old value keeps its date; otherwise only the time is set on a default value.
    if (old.GetStatus() == CvOldDateTime::valid) {
        result = CvOldDateTime(old.GetYear(), old.GetMonth(), old.GetDay(), hour, minute, second);
    } else {
        result.SetTime(hour, minute, second);
    }
    if (result.GetStatus() == CvOldDateTime::valid) {
        SetValue(result);
    }
}

QString RIYesNo::GetCaption() const {
    // Only exactly 1 shows the mark; 0, 2 or -1 show nothing.
    return m_value == 1 ? QStringLiteral("■") : QString();
}

int RIYesNo::Compare(const ReportRecordItem& other) const {
    if (const auto* flag = dynamic_cast<const RIYesNo*>(&other)) {
        return (m_value > flag->m_value) - (m_value < flag->m_value);
    }
    return ReportRecordItem::Compare(other);
}

ReportRecordItem::SortKind RIYesNo::GetSortKey(double& number, QStringView&) const {
    // The raw int is the sort key, so values other than 0 and 1 also sort numerically.
    number = m_value;
    return SortKind::Number;
}

void RIYesNo::OnConstraintChosen(const ReportConstraint& constraint) {
    m_value = static_cast<int>(constraint.value);
}

int RIYesNo::GetSelectedConstraint(const std::vector<ReportConstraint>& list) const {
    // Returns the first entry with an equal value, or -1 when none matches.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == m_value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CXTPReportRecordItemProgress::SetRange(double lower, double upper) {
    m_lower = lower;
    m_upper = upper;
}

int CXTPReportRecordItemProgress::BarWidth(int cellWidth) const {
    const double span = m_upper - m_lower;
    // Equal bounds would divide by zero and non-finite inputs give no usable width, so both draw
    // no bar.
    if (span == 0.0 || !std::isfinite(span) || !std::isfinite(m_value)) {
        return 0;
    }
    // E.g. a 200-pixel cell at value 30 in 0..100 gives 60; value 150 clamps to 200 and a negative
    // value to 0.
    const double width = cellWidth * m_value / span;
    // The max keeps the upper clamp bound non-negative, which std::clamp requires.
    return static_cast<int>(std::clamp(width, 0.0, static_cast<double>(std::max(cellWidth, 0))));
}

void CXTPReportRecordItemProgress::PaintExtra(QPainter& painter, const QRect& cellRect) const {
    const int width = BarWidth(cellRect.width());
    const int height = std::min(cellRect.height(), m_barHeight);
    if (width <= 0 || height <= 0) {
        return;
    }
    // QRect::bottom() is top plus height minus 1, hence the +1: a cell at top 10 with height 20
    // ends at row 29, so a 4-pixel bar covers rows 26 to 29.
    painter.fillRect(QRect(cellRect.left(), cellRect.bottom() - height + 1, width, height), m_color);
}

} // namespace NS_RecordItem
