#include "VCMiniPathSelector.h"

#include "CodeTables.h"
#include "FormatMoney.h"
#include "NS_RecordItem.h"
#include "RCTransPath_Summary.h"
#include "ReportGrid.h"
#include "RouteTimeline.h"
#include "TimeFormats.h"
#include "TransPath.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
struct ColumnSpec {
    const char* caption;
    int width;
};
constexpr ColumnSpec kColumns[RCTransPath_Summary::kColumnCount] = {
    {"INDEX", 20},        {"배송방법", 180},     {"경유정보", 120},     {"배송시간", 120},
    {"당일배송", 40},     {"예상출발시각", 120}, {"예상도착시각", 120}, {"기본요금(원)", 70},
    {"할증요금(원)", 70}, {"물품할증", 20},      {"야간할증", 20},      {"급송할증", 20},
    {"할인요금(원)", 70}, {"총합계(원)", 70},
};

const char* KindName(int32_t kind) {
    switch (kind) {
    case LegQuick:
        return "퀵";
    case LegTrain:
        return "KTX";
    case LegBus:
        return "BUS";
    default:
        return "환승";
    }
}

std::string PointName(const PathPoint& p) {
    if (!p.IsCustomer()) {
        return p.name;
    }
    return p.dongName.empty() ? p.name : p.dongName;
}

std::string Money(int64_t won) {
    return FormatMoney(won);
}
} // namespace

VCMiniPathSelector::VCMiniPathSelector(const CarTypeTable& carTypes, QWidget* parent)
    : QDialog(parent), m_carTypes(carTypes) {
    setObjectName(QStringLiteral("VCMiniPathSelector"));
    setWindowTitle(QStringLiteral("배송경로 선택"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);

    auto* gridBox = new QGroupBox(QStringLiteral("경로 목록"), splitter);
    auto* gridLayout = new QVBoxLayout(gridBox);
    m_grid = new ReportGrid(gridBox);
    for (int id = 0; id < RCTransPath_Summary::kColumnCount; ++id) {
        m_grid->AddColumn(id, QString::fromUtf8(kColumns[id].caption), kColumns[id].width, false);
    }
    m_grid->SetAutoColumnSizing(false);
    m_grid->SetItemMetricsCallback([](const ReportRecord& record, int columnId, ReportItemMetrics& metrics) {
        const auto* row = dynamic_cast<const RCTransPath_Summary*>(&record);
        if (row == nullptr) {
            return;
        }
        if (columnId == RCTransPath_Summary::kGoodsFlag || columnId == RCTransPath_Summary::kNightFlag ||
            columnId == RCTransPath_Summary::kUrgentFlag) {
            const auto* flag = dynamic_cast<const NS_RecordItem::RIYesNo*>(record.GetItem(columnId));
            const bool set = flag != nullptr && flag->GetValue() == 1;
            metrics.backgroundColor = set ? QColor(0xe7, 0x4c, 0x3c) : QColor(0xfd, 0xed, 0xec);
            metrics.textColor = set ? QColor(Qt::white) : QColor(0x7f, 0x8c, 0x8d);
        } else if (row->Summary().sameDay) {
            metrics.backgroundColor = QColor(0xea, 0xf7, 0xee);
        }
        if (columnId == RCTransPath_Summary::kTotal) {
            metrics.bold = true;
        }
    });
    gridLayout->addWidget(m_grid);

    auto* legsBox = new QGroupBox(QStringLiteral("구간 정보"), splitter);
    auto* legsLayout = new QVBoxLayout(legsBox);
    m_legs = new QListWidget(legsBox);
    m_legs->setFocusPolicy(Qt::NoFocus);
    m_timeline = new RouteTimeline(legsBox);
    legsLayout->addWidget(m_legs, 1);
    legsLayout->addWidget(m_timeline);
    splitter->addWidget(gridBox);
    splitter->addWidget(legsBox);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    m_use = new QPushButton(QStringLiteral("현재 선택한 경로를 사용"), this);
    m_use->setAutoDefault(false);
    layout->addWidget(m_use);
    resize(1180, 420);

    connect(m_use, &QPushButton::clicked, this, &VCMiniPathSelector::ChooseFocused);
    connect(m_grid, &ReportGrid::returnPressed, this, &VCMiniPathSelector::ChooseFocused);
    connect(m_grid, &ReportGrid::spacePressed, this, &VCMiniPathSelector::ChooseFocused);
    connect(m_grid, &ReportGrid::rowDoubleClicked, this, &VCMiniPathSelector::ChooseRow);
    connect(m_grid, &ReportGrid::focusedRowChanged, this, &VCMiniPathSelector::ShowLegsOf);
}

VCMiniPathSelector::~VCMiniPathSelector() = default;

int VCMiniPathSelector::Choose(const std::vector<TransPath>& routes) {
    SetRoutes(routes);
    m_chosen = -1;
    if (exec() != QDialog::Accepted) {
        m_chosen = -1;
    }
    return m_chosen;
}

void VCMiniPathSelector::SetRoutes(const std::vector<TransPath>& routes) {
    m_routes = routes;
}

void VCMiniPathSelector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_chosen = -1;
    ShowRoutes();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void VCMiniPathSelector::ShowRoutes() {
    m_grid->RemoveAllRecords();
    for (size_t i = 0; i < m_routes.size(); ++i) {
        m_grid->AddRecord<RCTransPath_Summary>(static_cast<int>(i), m_routes[i], m_carTypes);
    }
    m_grid->SetSortOrder({});
    m_grid->Populate();
    if (m_grid->GetRowCount() > 0) {
        m_grid->SetFocusedRow(0);
    }
    ShowLegsOf(m_grid->GetFocusedRow());
}

void VCMiniPathSelector::ChooseFocused() {
    const auto* row = dynamic_cast<const RCTransPath_Summary*>(m_grid->GetFocusedRecord());
    m_chosen = row != nullptr ? row->Index() : -1;
    accept();
}

void VCMiniPathSelector::ChooseRow(int row) {
    const auto* record = dynamic_cast<const RCTransPath_Summary*>(m_grid->GetRowRecord(row));
    if (record == nullptr) {
        return;
    }
    m_chosen = record->Index();
    accept();
}

void VCMiniPathSelector::ShowLegsOf(int row) {
    m_legs->clear();
    const auto* record = dynamic_cast<const RCTransPath_Summary*>(m_grid->GetRowRecord(row));
    const TransPath* route = record != nullptr && static_cast<size_t>(record->Index()) < m_routes.size()
                                 ? &m_routes[record->Index()]
                                 : nullptr;
    if (route != nullptr) {
        for (const QString& line : LegLines(*route, m_carTypes)) {
            m_legs->addItem(line);
        }
    }
    m_timeline->SetRoute(route);
}

std::vector<QString> VCMiniPathSelector::LegLines(const TransPath& route, const CarTypeTable& carTypes) {
    std::vector<QString> lines;
    for (const PathLeg& leg : route.Legs()) {
        std::string line = KindName(leg.Kind());
        if (leg.Kind() == LegQuick) {
            line += '(';
            line += carTypes.NameOf(leg.vehicleType);
            line += ')';
        }
        line += "  " + PointName(leg.from) + " → " + PointName(leg.to);
        line += "  " + TimeFormats::DateAndTime(leg.rsptFromTime) + " → " +
                TimeFormats::DateAndTime(leg.rsptToTime);
        line += "  기본 " + Money(leg.baseCost) + "원, 할증 " +
                Money(leg.goodExtraCost + leg.nightExtraCost) + "원, 할인 " + Money(leg.discountTotal) + "원";
        lines.push_back(QString::fromStdString(line));
    }
    return lines;
}
