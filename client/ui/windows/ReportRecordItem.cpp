/*
 * Implements the cells. CompareTextNoCase orders texts by folded code units, and the base cell
 * compares captions and offers no sort key. Text cells keep their UTF-16 text inline up to 23
 * units, else on the heap, and decode UTF-8 themselves; number cells compare and sort by value.
 * Colours, weight and drop-down entries live in an Extra block made on first use, so cells without
 * them hold only a null pointer.
 */
#include "ReportRecordItem.h"

#include "CInt96.h"

#include <algorithm>
#include <cmath>

ReportRecordItem::~ReportRecordItem() = default;

int CompareTextNoCase(QStringView a, QStringView b) {
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = x[i].unicode();
        char16_t d = y[i].unicode();
        if (c == d) {
            continue;
        }
        // Sorting runs over every row: fold ASCII by hand, the rest through the Unicode tables.
        if (c < 0x80 && d < 0x80) {
            c = (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
            d = (d >= 'A' && d <= 'Z') ? char16_t(d + 32) : d;
        } else {
            c = QChar(c).toCaseFolded().unicode();
            d = QChar(d).toCaseFolded().unicode();
        }
        if (c != d) {
            return c < d ? -1 : 1;
        }
    }
    // All compared units agreed, so a proper prefix comes first: "ab" against "abc" gives 0 - 1 =
    // -1, and equal lengths give 0.
    return (a.size() > n) - (b.size() > n);
}

int ReportRecordItem::Compare(const ReportRecordItem& other) const {
    return CompareTextNoCase(GetCaption(), other.GetCaption());
}

ReportRecordItem::SortKind ReportItemText::GetSortKey(double&, QStringView& text) const {
    // The view points into this cell, so the key lasts only while the text stays unchanged.
    text = GetValue();
    return SortKind::Text;
}

int ReportItemText::Compare(const ReportRecordItem& other) const {
    if (const auto* text = dynamic_cast<const ReportItemText*>(&other)) {
        return CompareTextNoCase(GetValue(), text->GetValue());
    }
    return ReportRecordItem::Compare(other);
}

char16_t* ReportItemText::Reserve(size_t size) {
    // A text that fits inline frees any heap buffer, so GetValue() reads m_inline again.
    if (size <= kInline) {
        m_heap.reset();
        return m_inline;
    }
    m_heap = std::make_unique<char16_t[]>(size);
    return m_heap.get();
}

void ReportItemText::SetValue(QStringView text) {
    // The text may be this cell's own: copy through a new buffer first.
    const size_t size = static_cast<size_t>(text.size());
    if (size <= kInline) {
        // Copied to the stack before m_heap.reset(), which could free the very text being read.
        char16_t copy[kInline];
        std::copy_n(text.utf16(), size, copy);
        m_heap.reset();
        std::copy_n(copy, size, m_inline);
    } else {
        // The old heap text, possibly the source, is freed only by the move below, after the copy.
        auto buffer = std::make_unique<char16_t[]>(size);
        std::copy_n(text.utf16(), size, buffer.get());
        m_heap = std::move(buffer);
    }
    m_size = static_cast<uint32_t>(size);
}

ReportItemText::ReportItemText(std::string_view utf8) {
    // A UTF-8 text never needs more UTF-16 units than it has bytes.
    char16_t* out = Reserve(utf8.size());
    size_t n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char lead = *p;
        char32_t cp = 0xFFFD;
        size_t length = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        if (length > 1) {
            // A sequence cut off by the end fails here, and the loop below then reads no byte past
            // it.
            bool ok = static_cast<size_t>(end - p) >= length;
            // Keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4; C3 A9
            // gives (3 << 6) | 0x29 = U+00E9.
            char32_t value = lead & (0x7F >> length);
            for (size_t i = 1; ok && i < length; ++i) {
                ok = (p[i] & 0xC0) == 0x80;
                value = (value << 6) | (p[i] & 0x3F);
            }
            // Overlong forms, surrogates and values beyond Unicode are not characters.
            static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
            ok =
                ok && value >= kMinimum[length] && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
            if (ok) {
                cp = value;
            } else {
                // A bad sequence yields one U+FFFD and consumes only its lead byte, so C0 80
                // becomes two U+FFFD.
                length = 1;
            }
        }
        if (cp >= 0x10000) {
            // Code points above U+FFFF become a surrogate pair: U+1F600 gives D83D DE00.
            out[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(cp);
        }
        p += length;
    }
    m_size = static_cast<uint32_t>(n);
}

void ReportRecordItem::OnEditText(const QString&) {}

void ReportRecordItem::OnConstraintChosen(const ReportConstraint&) {}

int ReportRecordItem::GetSelectedConstraint(const std::vector<ReportConstraint>& list) const {
    const QString caption = GetCaption();
    for (size_t i = 0; i < list.size(); ++i) {
        // The first entry whose caption equals the cell's exactly, case included, wins.
        if (list[i].caption == caption) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ReportRecordItem::SortKind ReportRecordItem::GetSortKey(double&, QStringView&) const {
    return SortKind::Custom;
}

bool ReportRecordItem::AddTo(CInt96&) const {
    return false;
}

void ReportRecordItem::PaintExtra(QPainter&, const QRect&) const {}

ReportRecordItem::Extra& ReportRecordItem::MakeExtra() {
    // Made on first use, so after any setter GetMetrics() no longer returns nullptr.
    if (!m_extra) {
        m_extra = std::make_unique<Extra>();
    }
    return *m_extra;
}

void ReportRecordItem::SetTextColor(const QColor& color) {
    MakeExtra().metrics.textColor = color;
}

void ReportRecordItem::SetBackgroundColor(const QColor& color) {
    MakeExtra().metrics.backgroundColor = color;
}

void ReportRecordItem::SetBold(bool bold) {
    MakeExtra().metrics.bold = bold;
}

const std::vector<ReportConstraint>* ReportRecordItem::GetConstraints() const {
    return m_extra && !m_extra->constraints.empty() ? &m_extra->constraints : nullptr;
}

void ReportRecordItem::AddConstraint(const QString& caption, int64_t value, std::any payload) {
    MakeExtra().constraints.push_back(ReportConstraint{caption, value, std::move(payload)});
}

QString ReportItemNumber::GetCaption() const {
    // A whole number; "-0" would only confuse.
    const double rounded = std::round(m_value);
    // std::round takes halves away from zero, so 2.5 shows as 3; -0.4 rounds to -0.0, which equals
    // 0.0 and is shown as 0.
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 0);
}

ReportRecordItem::SortKind ReportItemNumber::GetSortKey(double& number, QStringView&) const {
    number = m_value;
    return SortKind::Number;
}

int ReportItemNumber::Compare(const ReportRecordItem& other) const {
    // Numbers compare by value; against any other kind of cell the captions decide.
    if (const auto* number = dynamic_cast<const ReportItemNumber*>(&other)) {
        if (m_value < number->m_value) {
            return -1;
        }
        return m_value > number->m_value ? 1 : 0;
    }
    return ReportRecordItem::Compare(other);
}
