/*
 * Shows a dialog listing the directory's centres of one type and keeps the code and name of the
 * row chosen. The grid stays empty until a type button is clicked; each click refills it with the
 * centres of that type. Double-click, Return or Space on a row records that row's code and name
 * and accepts the dialog. F5 moves focus to the filter edit, which the grid uses to narrow its
 * rows.
 */
#include "VCMiniAgentSelector.h"

#include "AgentDirectory.h"
#include "FinderKeys.h"
#include "NS_RecordItem.h"
#include "ReportGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// One centre of the list: its code, name and short code.
class RCAgent : public ReportRecord {
public:
    // Keeps the code and name apart from the displayed items, so that ChooseRow can read them back
    // from the row's record.
    explicit RCAgent(const AgentRecord& centre) : m_code(centre.code), m_name(centre.name) {
        AddItem<NS_RecordItem::RIText>(QString::fromStdString(centre.code));
        AddItem<NS_RecordItem::RIText>(QString::fromStdString(centre.name));
        AddItem<NS_RecordItem::RIText>(QString::fromStdString(centre.shortCode));
    }
    std::string m_code;
    std::string m_name;
};
} // namespace

VCMiniAgentSelector::VCMiniAgentSelector(const AgentDirectory& centres, QWidget* parent)
    : QDialog(parent), m_centres(centres) {
    setObjectName(QStringLiteral("VCMiniAgentSelector"));
    setWindowTitle(QStringLiteral("센터 선택"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("타입선택"), this);
    auto* buttons = new QHBoxLayout(group);
    const char* const captions[] = {"QUICK", "KTX", "BUS"};
    // A button's index is the centre type that SelectType compares against, 0 to 2, one per
    // caption.
    for (int type = 0; type < 3; ++type) {
        m_types[type] = new QPushButton(QString::fromLatin1(captions[type]), group);
        m_types[type]->setCheckable(true);
        m_types[type]->setAutoDefault(false);
        buttons->addWidget(m_types[type]);
        connect(m_types[type], &QPushButton::clicked, this, [this, type] { SelectType(type); });
    }
    layout->addWidget(group);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("F5"), this));
    m_filter = new QLineEdit(this);
    filterRow->addWidget(m_filter, 1);
    layout->addLayout(filterRow);

    m_list = new ReportGrid(this);
    m_list->AddColumn(kCodeColumn, QStringLiteral("AgentCode"), 40, false);
    m_list->AddColumn(kNameColumn, QStringLiteral("센터이름"), 140);
    m_list->AddColumn(kShortCodeColumn, QStringLiteral("단축코드"), 70);
    m_list->SetFilterEdit(m_filter);
    layout->addWidget(m_list, 1);
    resize(340, 460);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { m_filter->setFocus(Qt::ShortcutFocusReason); });
    connect(m_list, &ReportGrid::rowDoubleClicked, this, &VCMiniAgentSelector::ChooseRow);
    connect(m_list, &ReportGrid::returnPressed, this, [this] { ChooseRow(m_list->GetFocusedRow()); });
    connect(m_list, &ReportGrid::spacePressed, this, [this] { ChooseRow(m_list->GetFocusedRow()); });
    FinderKeys::Bind(m_filter, m_list);
}

void VCMiniAgentSelector::SelectType(int type) {
    // Types outside 0 to 2 are ignored, so m_types is never indexed past its three buttons.
    if (type < 0 || type > 2) {
        return;
    }
    m_type = type;
    // The buttons act as a single choice: after each click only the chosen one stays checked.
    for (int t = 0; t < 3; ++t) {
        m_types[t]->setChecked(t == type);
    }
    m_list->RemoveAllRecords();
    for (const AgentRecord& centre : m_centres.Centres()) {
        if (centre.type == type) {
            m_list->AddRecord<RCAgent>(centre);
        }
    }
    // The list keeps the order of the centre list.
    m_list->SetSortOrder({});
    m_list->Populate();
}

void VCMiniAgentSelector::ChooseRow(int row) {
    // The cast gives null for a row without an RCAgent record, and the dialog then stays open.
    const auto* record = dynamic_cast<const RCAgent*>(m_list->GetRowRecord(row));
    if (record == nullptr) {
        return;
    }
    m_code = record->m_code;
    m_name = record->m_name;
    accept();
}
