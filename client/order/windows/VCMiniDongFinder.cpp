/*
 * A modal dong search: Show stores the starting text and runs exec, showEvent clears the list and
 * searches at once when that text is not empty, and Search fills m_records from the work session.
 * The list is virtual and reads its rows straight from m_records. Choosing a row copies it to
 * m_chosen and accepts. hideEvent clears the text, so each opening starts only from what Show
 * passes.
 */
#include "VCMiniDongFinder.h"

#include "EngineQuery.h"
#include "FinderKeys.h"
#include "ReportGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VCMiniDongFinder::VCMiniDongFinder(DBSession& work, QWidget* parent) : QDialog(parent), m_work(work) {
    setObjectName(QStringLiteral("VCMiniDongFinder"));
    setWindowTitle(QStringLiteral("주소 찾기"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("동 이름"), this));
    m_edit = new QLineEdit(this);
    row->addWidget(m_edit, 1);
    m_search = new QPushButton(QStringLiteral("검색"), this);
    m_search->setAutoDefault(false);
    row->addWidget(m_search);
    layout->addLayout(row);

    m_list = new ReportGrid(this);
    m_list->AddColumn(0, QStringLiteral("이름"), 200);
    // Rows are asked for by index; an index outside m_records gives empty text.
    m_list->SetVirtualMode(
        [this](int r, int) {
            return r >= 0 && static_cast<size_t>(r) < m_records.size()
                       ? QString::fromStdString(m_records[static_cast<size_t>(r)].DisplayText())
                       : QString();
        },
        0);
    layout->addWidget(m_list, 1);
    resize(320, 420);

    connect(m_search, &QPushButton::clicked, this, &VCMiniDongFinder::Search);
    // Enter in the field searches; Enter in the list chooses.
    connect(m_edit, &QLineEdit::returnPressed, this, &VCMiniDongFinder::Search);
    connect(m_list, &ReportGrid::rowDoubleClicked, this, &VCMiniDongFinder::ChooseRow);
    connect(m_list, &ReportGrid::returnPressed, this, [this] { ChooseRow(m_list->GetFocusedRow()); });
    // Down from the field goes into the list, searching first for a text typed since the last search.
    FinderKeys::Bind(m_edit, m_list, [this] {
        if (m_edit->text().trimmed() != m_searched) {
            Search();
        }
    });
}

bool VCMiniDongFinder::Show(const QString& text) {
    m_text = text.trimmed();
    // Reset first, so a cancelled search leaves an empty record.
    m_chosen = DongRecord{};
    return exec() == QDialog::Accepted;
}

void VCMiniDongFinder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_records.clear();
    m_searched.clear();
    m_list->SetVirtualRowCount(0);
    m_edit->setText(m_text);
    m_edit->setFocus(Qt::OtherFocusReason);
    if (!m_text.isEmpty()) {
        Search();
    }
}

void VCMiniDongFinder::hideEvent(QHideEvent* event) {
    m_text.clear();
    m_edit->clear();
    QDialog::hideEvent(event);
}

void VCMiniDongFinder::Search() {
    // Disabled during the search; a failed lookup session or search leaves an empty list,
    // otherwise the first row is focused.
    m_search->setEnabled(false);
    m_searched = m_edit->text().trimmed();
    const std::string text = m_searched.toStdString();
    {
        LookupSession lookup(m_work);
        if (!lookup || !DongLookup::SearchDongs(m_work, text, m_records)) {
            m_records.clear();
        }
    }
    m_list->SetVirtualRowCount(static_cast<int>(m_records.size()));
    if (!m_records.empty()) {
        m_list->SetFocusedRow(0);
    }
    m_search->setEnabled(true);
}

void VCMiniDongFinder::ChooseRow(int row) {
    // Ignores rows out of range, such as -1 when no row is focused.
    if (row < 0 || static_cast<size_t>(row) >= m_records.size()) {
        return;
    }
    m_chosen = m_records[static_cast<size_t>(row)];
    accept();
}
