#pragma once

#include <QColor>
#include <QString>

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CInt96;
class QPainter;
class QRect;

// One entry of a drop-down list offered by an in-place edit. `payload` carries a record for cells
// that copy the chosen record (a centre for RIAgent); it stays empty for plain values.
struct ReportConstraint {
    QString caption;
    int64_t value = 0;
    std::any payload;
};

// Colours and weight of one cell; invalid colours mean "as the grid draws it".
struct ReportItemMetrics {
    QColor textColor;
    QColor backgroundColor;
    bool bold = false;
};

// A cell of a report grid row: it decides the text shown, the order of rows sorted by its column,
// and what an in-place edit stores. Cells belong to their record; user-interface thread only.
class ReportRecordItem {
public:
    ReportRecordItem() = default;
    ReportRecordItem(const ReportRecordItem&) = delete;
    ReportRecordItem& operator=(const ReportRecordItem&) = delete;
    virtual ~ReportRecordItem();

    virtual QString GetCaption() const = 0;
    // Below zero, zero or above zero as this cell sorts before, with or after `other`; the default
    // compares captions without regard to case.
    virtual int Compare(const ReportRecordItem& other) const;

    // In-place editing. The edit starts with GetEditText(); OnEditText() receives the typed text and
    // OnConstraintChosen() an entry of the drop-down list.
    virtual QString GetEditText() const { return GetCaption(); }
    virtual void OnEditText(const QString& text);
    virtual void OnConstraintChosen(const ReportConstraint& constraint);
    // The entry of `list` that stands for the cell's value, -1 when none.
    virtual int GetSelectedConstraint(const std::vector<ReportConstraint>& list) const;

    // Adds the cell's amount to `sum` for footer totals; false when the cell holds no amount.
    virtual bool AddTo(CInt96& sum) const;

    // Drawn over the normal caption (progress bars).
    virtual void PaintExtra(QPainter& painter, const QRect& cellRect) const;

    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }

    bool HasCheckbox() const { return m_hasCheckbox; }
    void SetHasCheckbox(bool has) { m_hasCheckbox = has; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

    // The cell's own alignment; 0 means the column's.
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }

    const ReportItemMetrics* GetMetrics() const { return m_extra ? &m_extra->metrics : nullptr; }
    void SetTextColor(const QColor& color);
    void SetBackgroundColor(const QColor& color);
    void SetBold(bool bold);

    // The cell's own drop-down entries, used instead of the column's when not empty.
    const std::vector<ReportConstraint>* GetConstraints() const;
    void AddConstraint(const QString& caption, int64_t value, std::any payload = {});

private:
    struct Extra {
        ReportItemMetrics metrics;
        std::vector<ReportConstraint> constraints;
    };
    Extra& MakeExtra();

    std::unique_ptr<Extra> m_extra; // rare, so plain cells stay small
    int m_alignment = 0;
    bool m_editable = true;
    bool m_hasCheckbox = false;
    bool m_checked = false;
};

// A cell that shows a text.
class ReportItemText : public ReportRecordItem {
public:
    ReportItemText() = default;
    explicit ReportItemText(QString text) : m_text(std::move(text)) {}
    explicit ReportItemText(std::string_view utf8)
        : m_text(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))) {}
    explicit ReportItemText(const char* utf8) : m_text(QString::fromUtf8(utf8)) {}

    QString GetCaption() const override { return m_text; }
    void OnEditText(const QString& text) override { m_text = text; }

    const QString& GetValue() const { return m_text; }
    void SetValue(const QString& text) { m_text = text; }

private:
    QString m_text;
};

// A cell that holds a number and sorts by it; the caption is the whole number.
class ReportItemNumber : public ReportRecordItem {
public:
    explicit ReportItemNumber(double value = 0.0) : m_value(value) {}

    QString GetCaption() const override;
    int Compare(const ReportRecordItem& other) const override;

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }

private:
    double m_value;
};
