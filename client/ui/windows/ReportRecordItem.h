#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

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

// Colours and weight of one cell; invalid colours mean "as the grid draws it". A badge is a short
// word drawn in a coloured box before the text; the tool tip shows when the pointer rests on the cell.
struct ReportItemMetrics {
    QColor textColor;
    QColor backgroundColor;
    bool bold = false;
    QString badge;
    QColor badgeColor;
    QString toolTip;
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
    // The caption without a copy where the cell keeps it as it is shown; else it is made in `storage`.
    virtual QStringView GetCaptionView(QString& storage) const {
        storage = GetCaption();
        return storage;
    }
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

    // A key that sorts exactly like Compare(): a number, or a text compared without regard to case.
    // Sorting long lists reads these keys instead of calling Compare() for every pair. A cell whose
    // order cannot be told that way answers Custom (the default); a subclass that changes Compare()
    // must change this too.
    enum class SortKind : uint8_t { Custom, Number, Text };
    virtual SortKind GetSortKey(double& number, QStringView& text) const;

    // Lines of text the cell shows.
    virtual int GetLineCount() const { return 1; }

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

// Compares two texts without regard to case, in code point order otherwise (which is dictionary
// order for Hangul syllables).
int CompareTextNoCase(QStringView a, QStringView b);

// A cell that shows a text. Short texts (the usual names, numbers and places) are kept inside the
// cell, so a grid's rows keep their texts next to each other in memory.
class ReportItemText : public ReportRecordItem {
public:
    ReportItemText() = default;
    explicit ReportItemText(QStringView text) { SetValue(text); }
    explicit ReportItemText(const QString& text) { SetValue(text); }
    explicit ReportItemText(std::string_view utf8); // invalid bytes become U+FFFD
    explicit ReportItemText(const char* utf8) : ReportItemText(std::string_view(utf8)) {}

    // Final: the sort key and quick-find read the text itself.
    QString GetCaption() const final { return GetValue().toString(); }
    QStringView GetCaptionView(QString&) const final { return GetValue(); }
    int Compare(const ReportRecordItem& other) const override;
    SortKind GetSortKey(double& number, QStringView& text) const override;
    int GetLineCount() const override { return static_cast<int>(GetValue().count(QLatin1Char('\n'))) + 1; }
    void OnEditText(const QString& text) override { SetValue(text); }

    // Valid until the text is changed or the cell is destroyed.
    QStringView GetValue() const { return QStringView(m_heap ? m_heap.get() : m_inline, qsizetype(m_size)); }
    void SetValue(QStringView text);

private:
    static constexpr size_t kInline = 23;
    // Room for `size` UTF-16 units, inside the cell when they fit.
    char16_t* Reserve(size_t size);

    uint32_t m_size = 0;
    std::unique_ptr<char16_t[]> m_heap;
    char16_t m_inline[kInline];
};

// A cell that holds a number and sorts by it; the caption is the whole number.
class ReportItemNumber : public ReportRecordItem {
public:
    explicit ReportItemNumber(double value = 0.0) : m_value(value) {}

    QString GetCaption() const override;
    int Compare(const ReportRecordItem& other) const override;
    SortKind GetSortKey(double& number, QStringView& text) const override;

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }

private:
    double m_value;
};
