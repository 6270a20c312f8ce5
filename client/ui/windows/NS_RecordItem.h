#pragma once

#include "CInt96.h"
#include "CvOldDateTime.h"
#include "ReportRecordItem.h"

#include <QColor>

#include <any>
#include <cstdint>
#include <string>

// The typed cells of the report grids. Each cell holds one value and decides its caption, its sort
// order and what an in-place edit stores. User-interface thread only.
// A cell that holds a date-time value and sorts by it.
class ReportItemDateTime : public ReportRecordItem {
public:
    explicit ReportItemDateTime(const CvOldDateTime& value = CvOldDateTime()) : m_value(value) {}

    QString GetCaption() const override; // "%Y-%m-%d %H:%M"
    int Compare(const ReportRecordItem& other) const override;
    SortKind GetSortKey(double& number, QStringView& text) const override;

    const CvOldDateTime& GetValue() const { return m_value; }
    void SetValue(const CvOldDateTime& value) { m_value = value; }

private:
    CvOldDateTime m_value;
};

namespace NS_RecordItem {

// Text; an in-place edit stores the typed text trimmed at both ends.
class RIText : public ReportItemText {
public:
    using ReportItemText::ReportItemText;
    void OnEditText(const QString& text) override;
};

// A telephone number as stored; an in-place edit stores the typed text with the number's dashes.
class RIPhone : public ReportItemText {
public:
    using ReportItemText::ReportItemText;
    void OnEditText(const QString& text) override;
};

// A 64-bit whole number in decimal digits.
class RIBigInt : public ReportRecordItem {
public:
    explicit RIBigInt(int64_t value = 0) : m_value(value) {}
    QString GetCaption() const override;
    int Compare(const ReportRecordItem& other) const override;
    SortKind GetSortKey(double& number, QStringView& text) const override;
    bool AddTo(CInt96& sum) const override;
    int64_t GetValue() const { return m_value; }
    void SetValue(int64_t value) { m_value = value; }

private:
    int64_t m_value;
};

// A won amount kept as a number: its whole part written with thousands commas.
class RICost : public ReportItemNumber {
public:
    using ReportItemNumber::ReportItemNumber;
    QString GetCaption() const override;
    bool AddTo(CInt96& sum) const override;
    // The amount truncated toward zero (out-of-range amounts are kept, never wrapped).
    CInt96 GetWholeValue() const;
};

// A won amount as a 96-bit integer, for sums.
class RICostL : public ReportRecordItem {
public:
    explicit RICostL(const CInt96& value = CInt96()) : m_value(value) {}
    QString GetCaption() const override;
    int Compare(const ReportRecordItem& other) const override;
    SortKind GetSortKey(double& number, QStringView& text) const override;
    bool AddTo(CInt96& sum) const override;
    const CInt96& GetValue() const { return m_value; }
    void SetValue(const CInt96& value) { m_value = value; }

private:
    CInt96 m_value;
};

// A count.
class RISize : public ReportItemNumber {
public:
    using ReportItemNumber::ReportItemNumber;
    bool AddTo(CInt96& sum) const override;
};

// A whole number.
class RIInt : public ReportItemNumber {
public:
    using ReportItemNumber::ReportItemNumber;
    bool AddTo(CInt96& sum) const override;
};

// A date; the zero date shows as "    -  -  ". An in-place edit takes "YYYY-MM-DD" (also with '/' or
// '.', or as eight digits) and keeps the time of day; an empty text gives the zero date; anything
// else leaves the value as it was.
class RIDate : public ReportItemDateTime {
public:
    using ReportItemDateTime::ReportItemDateTime;
    QString GetCaption() const override;
    QString GetEditText() const override;
    void OnEditText(const QString& text) override;
};

// A time of day; the zero date shows as "--:--". An in-place edit takes "HH:MM" (blanks around the
// colon allowed, also "HHMM" or "HH:MM:SS") and keeps the date; an empty text gives the zero date;
// anything else leaves the value as it was.
class RIClock : public ReportItemDateTime {
public:
    using ReportItemDateTime::ReportItemDateTime;
    QString GetCaption() const override;
    QString GetEditText() const override;
    void OnEditText(const QString& text) override;
};

// A yes/no flag: "■" for 1, empty for anything else. Choosing a drop-down entry stores its value.
class RIYesNo : public ReportRecordItem {
public:
    explicit RIYesNo(int value = 0) : m_value(value) {}
    QString GetCaption() const override;
    int Compare(const ReportRecordItem& other) const override;
    SortKind GetSortKey(double& number, QStringView& text) const override;
    void OnConstraintChosen(const ReportConstraint& constraint) override;
    int GetSelectedConstraint(const std::vector<ReportConstraint>& list) const override;
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }

private:
    int m_value;
};

// How RIAgent reads a centre record: its shown name and whether two records are the same centre.
// Specialise for a centre type whose fields are named otherwise.
template <class Centre> struct AgentTraits {
    static QString Name(const Centre& centre) { return QString::fromStdString(centre.name); }
    static bool Same(const Centre& a, const Centre& b) { return a.code == b.code; }
};

// A centre, shown by its name. Choosing a drop-down entry whose payload is a centre copies it into
// the cell; entries without a centre are ignored. The entry of the cell's centre is the selected one.
template <class Centre, class Traits = AgentTraits<Centre>> class RIAgent : public ReportRecordItem {
public:
    explicit RIAgent(Centre centre = Centre()) : m_centre(std::move(centre)) {}

    QString GetCaption() const override { return Traits::Name(m_centre); }

    void OnConstraintChosen(const ReportConstraint& constraint) override {
        if (const Centre* chosen = std::any_cast<Centre>(&constraint.payload)) {
            m_centre = *chosen;
        }
    }

    int GetSelectedConstraint(const std::vector<ReportConstraint>& list) const override {
        for (size_t i = 0; i < list.size(); ++i) {
            const Centre* entry = std::any_cast<Centre>(&list[i].payload);
            if (entry && Traits::Same(*entry, m_centre)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    const Centre& GetValue() const { return m_centre; }
    void SetValue(Centre centre) { m_centre = std::move(centre); }

private:
    Centre m_centre;
};

// A text with a bar behind it: after the caption a solid bar is drawn from the cell's left edge,
// cell width × value ÷ (upper − lower) wide (clamped to the cell, none when the bounds are equal) and
// as high as the cell or the bar height, whichever is smaller, in the cell's colour.
class CXTPReportRecordItemProgress : public ReportItemText {
public:
    using ReportItemText::ReportItemText;

    void SetRange(double lower, double upper);
    void SetPos(double value) { m_value = value; }
    void SetColor(const QColor& color) { m_color = color; }
    void SetBarHeight(int height) { m_barHeight = height; }
    double GetPos() const { return m_value; }
    double GetLower() const { return m_lower; }
    double GetUpper() const { return m_upper; }
    const QColor& GetColor() const { return m_color; }
    int GetBarHeight() const { return m_barHeight; }

    // The bar's width in a cell `cellWidth` pixels wide.
    int BarWidth(int cellWidth) const;
    void PaintExtra(QPainter& painter, const QRect& cellRect) const override;

private:
    double m_value = 0.0;
    double m_lower = 0.0;
    double m_upper = 100.0;
    QColor m_color = QColor(0, 120, 215);
    int m_barHeight = 4;
};

} // namespace NS_RecordItem
