#include "ReportRecordItem.h"

#include "CInt96.h"

#include <cmath>

ReportRecordItem::~ReportRecordItem() = default;

int ReportRecordItem::Compare(const ReportRecordItem& other) const {
    return GetCaption().compare(other.GetCaption(), Qt::CaseInsensitive);
}

void ReportRecordItem::OnEditText(const QString&) {}

void ReportRecordItem::OnConstraintChosen(const ReportConstraint&) {}

int ReportRecordItem::GetSelectedConstraint(const std::vector<ReportConstraint>& list) const {
    const QString caption = GetCaption();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].caption == caption) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ReportRecordItem::AddTo(CInt96&) const {
    return false;
}

void ReportRecordItem::PaintExtra(QPainter&, const QRect&) const {}

ReportRecordItem::Extra& ReportRecordItem::MakeExtra() {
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
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 0);
}

int ReportItemNumber::Compare(const ReportRecordItem& other) const {
    if (const auto* number = dynamic_cast<const ReportItemNumber*>(&other)) {
        if (m_value < number->m_value) {
            return -1;
        }
        return m_value > number->m_value ? 1 : 0;
    }
    return ReportRecordItem::Compare(other);
}
