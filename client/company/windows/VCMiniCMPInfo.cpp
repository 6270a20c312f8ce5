/*
 * Builds the company information page: the customer's company with its permit number, a company
 * search grid, and the company's phone book. Every action goes through CompanyInfoService, which
 * asks and tells through the messenger-backed prompt. Refresh replaces the cached state and
 * rebuilds the labels and the phone grid. Refresh runs on every show and after each move, leave,
 * add or remove. The search and phone grid rows keep their source rows, so a focused row can be
 * handed back to the service.
 */
#include "VCMiniCMPInfo.h"

#include "CompanyText.h"
#include "FormatPhoneNumber.h"
#include "LoginInfo.h"
#include "NS_RecordItem.h"
#include "ReportColumn.h"
#include "ReportGrid.h"
#include "ReportRecord.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// Column ids of the search grid and the phone grid; the SID columns are added hidden.
enum SearchColumn { kSearchSid = 0, kSearchName = 1, kSearchPermit = 2 };
enum PhoneColumn { kPhoneSid = 0, kPhoneNumber = 1 };

// A company found by the search.
class RCCompanySearch : public ReportRecord {
public:
    // Keeps a copy of the found row so MoveToSelected can pass it back to the service unchanged.
    explicit RCCompanySearch(const CompanySearchRow& row) : m_row(row) {
        AddItem<NS_RecordItem::RIInt>(static_cast<double>(row.sid))->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(row.compName))->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(row.permitNo))->SetEditable(false);
    }
    const CompanySearchRow& Row() const { return m_row; }

private:
    CompanySearchRow m_row;
};

// A number of the phone book, shown with its dashes.
class RCPublicPhone : public ReportRecord {
public:
    // Shows the number with dashes but keeps the stored row, so removal works on the original
    // entry and not on the formatted text.
    explicit RCPublicPhone(const PublicPhoneRow& row) : m_row(row) {
        AddItem<NS_RecordItem::RIInt>(static_cast<double>(row.sid))->SetEditable(false);
        AddItem<NS_RecordItem::RIPhone>(FormatPhoneNumber(row.phoneNo))->SetEditable(false);
    }
    const PublicPhoneRow& Row() const { return m_row; }

private:
    PublicPhoneRow m_row;
};

// The picture at the top left: a building in the application's colours.
QPixmap CompanyPicture() {
    // The picture is 64 by 64 on a transparent ground. It has a blue rounded body, four rows of
    // three light windows at 10-pixel steps, and an 8 by 10 door at the bottom edge.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2d, 0x5f, 0x9e));
    p.drawRoundedRect(QRectF(14, 8, 36, 52), 4, 4);
    p.setBrush(QColor(0xf2, 0xf5, 0xfa));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.drawRect(QRectF(19 + col * 10, 14 + row * 10, 6, 6));
        }
    }
    p.drawRect(QRectF(28, 50, 8, 10));
    return picture;
}

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Not auto-default, so none of these buttons is pressed by Enter if the page is placed inside
    // a dialog.
    button->setAutoDefault(false);
    return button;
}

} // namespace

VCMiniCMPInfo::VCMiniCMPInfo(SharedSessions& sessions, const IFClock& clock, CompanyRecordCache& companies,
                             const LoginInfo& login, IFMessenger& messenger,
                             const std::string& callCentreTelephone, QWidget* parent)
    : QWidget(parent), m_login(login), m_prompt(messenger), m_service(sessions, clock, companies, m_prompt) {
    setObjectName(QStringLiteral("VCMiniCMPInfo"));
    auto* layout = new QGridLayout(this);

    auto* picture = new QLabel(this);
    picture->setPixmap(CompanyPicture());
    layout->addWidget(picture, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(BuildCompanyFrame(), 0, 1);
    layout->addWidget(BuildSearchFrame(), 1, 0, 1, 2);
    // The picture and company frame sit top left, with the search frame below across both columns.
    // The phone book fills the third column over both rows.
    layout->addWidget(BuildPhoneFrame(), 0, 2, 2, 1);

    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new QLabel(QStringLiteral("설명 :"), this), 0, Qt::AlignTop);
    m_description = new QTextEdit(this);
    m_description->setReadOnly(true);
    m_description->setFont(QFont(QStringLiteral("Verdana")));
    m_description->setPlainText(
        QStringLiteral("새로운 기업을 등록하고 싶으시면 콜센터(") +
        QString::fromStdString(callCentreTelephone) +
        QStringLiteral(")로 연락하여 안내를 받으시기 바랍니다.\n기본 준비 사항 : 사업자 등록증 "
                       "복사본"));
    m_description->setMaximumHeight(70);
    descriptionRow->addWidget(m_description, 1);
    layout->addLayout(descriptionRow, 2, 0, 1, 3);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
}

QWidget* VCMiniCMPInfo::BuildCompanyFrame() {
    auto* frame = new QGroupBox(QStringLiteral("고객 소속 기업정보"), this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("기업명 : "), frame), 0, 0);
    // These placeholder texts show only until the first Refresh, which the first show triggers.
    m_companyName = new QLabel(QString::fromUtf8(CompanyInfoService::kNoCompany), frame);
    grid->addWidget(m_companyName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("사업자 등록번호 :"), frame), 1, 0);
    m_permitNo = new QLabel(QStringLiteral("000-00-000000"), frame);
    grid->addWidget(m_permitNo, 1, 1);
    m_move = Button(QStringLiteral("우측의 선택한 기업으로 변경"), frame);
    m_leave = Button(QStringLiteral("기업 탈퇴"), frame);
    grid->addWidget(m_move, 2, 0, 1, 2);
    grid->addWidget(m_leave, 3, 0, 1, 2);
    connect(m_move, &QPushButton::clicked, this, &VCMiniCMPInfo::MoveToSelected);
    connect(m_leave, &QPushButton::clicked, this, &VCMiniCMPInfo::Leave);
    return frame;
}

QWidget* VCMiniCMPInfo::BuildSearchFrame() {
    auto* frame = new QGroupBox(QStringLiteral("기업 검색"), this);
    auto* box = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("검색어 :"), frame));
    m_searchText = new QLineEdit(frame);
    row->addWidget(m_searchText, 1);
    m_search = Button(QStringLiteral("검색하기"), frame);
    row->addWidget(m_search);
    row->addWidget(new QLabel(QStringLiteral("목록내 빠른검색 : "), frame));
    m_quickFind = new QLineEdit(frame);
    row->addWidget(m_quickFind, 1);
    box->addLayout(row);
    m_searchGrid = new ReportGrid(frame);
    m_searchGrid->AddColumn(kSearchSid, QStringLiteral("SID"), 50).SetVisible(false);
    m_searchGrid->AddColumn(kSearchName, QStringLiteral("기업명"), 150);
    m_searchGrid->AddColumn(kSearchPermit, QStringLiteral("사업자등록번호"), 100);
    // Quick find filters the rows already listed, while the search button and Enter query the
    // service again.
    m_searchGrid->SetFilterEdit(m_quickFind);
    box->addWidget(m_searchGrid, 1);
    connect(m_search, &QPushButton::clicked, this, &VCMiniCMPInfo::Search);
    connect(m_searchText, &QLineEdit::returnPressed, this, &VCMiniCMPInfo::Search);
    return frame;
}

QWidget* VCMiniCMPInfo::BuildPhoneFrame() {
    auto* frame = new QGroupBox(QStringLiteral("소속 기업 전화번호부"), this);
    auto* box = new QVBoxLayout(frame);
    m_phoneGrid = new ReportGrid(frame);
    m_phoneGrid->AddColumn(kPhoneSid, QStringLiteral("SID"), 50).SetVisible(false);
    m_phoneGrid->AddColumn(kPhoneNumber, QStringLiteral("전화번호"), 100);
    box->addWidget(m_phoneGrid, 1);
    box->addWidget(new QLabel(QStringLiteral("새로운 전화번호 입력"), frame));
    m_newPhone = new QLineEdit(frame);
    box->addWidget(m_newPhone);
    m_addPhone = Button(QStringLiteral("새로운 전화번호 추가"), frame);
    m_removePhone = Button(QStringLiteral("선택한 전화번호 삭제"), frame);
    box->addWidget(m_addPhone);
    box->addWidget(m_removePhone);
    auto* notes = new QGroupBox(QStringLiteral("설명"), frame);
    auto* notesBox = new QVBoxLayout(notes);
    notesBox->addWidget(new QLabel(QStringLiteral("1. 기업의 일반전화번호부"), notes));
    notesBox->addWidget(new QLabel(QStringLiteral("2. 콜센타에서 참조하여 구분"), notes));
    box->addWidget(notes);
    connect(m_addPhone, &QPushButton::clicked, this, &VCMiniCMPInfo::AddPhone);
    connect(m_newPhone, &QLineEdit::returnPressed, this, &VCMiniCMPInfo::AddPhone);
    connect(m_removePhone, &QPushButton::clicked, this, &VCMiniCMPInfo::RemoveSelectedPhone);
    return frame;
}

void VCMiniCMPInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The base handler runs first; every show then reloads, so changes made elsewhere appear.
    Refresh();
}

int32_t VCMiniCMPInfo::CustomerNumber() const {
    // Numbers held as text count by their first nine characters.
    return static_cast<int32_t>(std::strtol(m_login.custId.substr(0, 9).c_str(), nullptr, 10));
}

void VCMiniCMPInfo::Refresh() {
    // The whole state is replaced. The phone grid is emptied and rebuilt, so numbers removed in
    // the database disappear too.
    m_state = m_service.Refresh(CustomerNumber());
    m_companyName->setText(QString::fromStdString(m_state.companyName));
    m_permitNo->setText(QString::fromStdString(m_state.permitNo));
    m_phoneGrid->RemoveAllRecords();
    for (const PublicPhoneRow& phone : m_state.phones) {
        m_phoneGrid->AddRecord<RCPublicPhone>(phone);
    }
    m_phoneGrid->Populate();
}

void VCMiniCMPInfo::Search() {
    std::vector<CompanySearchRow> rows;
    // The grid is cleared and repopulated even when the service finds nothing, so old results
    // never remain.
    m_service.Search(m_searchText->text().toStdString(), rows);
    m_searchGrid->RemoveAllRecords();
    for (const CompanySearchRow& row : rows) {
        m_searchGrid->AddRecord<RCCompanySearch>(row);
    }
    m_searchGrid->Populate();
}

void VCMiniCMPInfo::MoveToSelected() {
    // No focused row, or a row that is not a search result, leaves everything as it is.
    const auto* row = dynamic_cast<const RCCompanySearch*>(m_searchGrid->GetFocusedRecord());
    if (!row) {
        return;
    }
    m_service.MoveTo(CustomerNumber(), row->Row());
    Refresh();
}

void VCMiniCMPInfo::Leave() {
    m_service.Leave(CustomerNumber());
    Refresh();
}

void VCMiniCMPInfo::AddPhone() {
    const std::string typed = m_newPhone->text().toStdString();
    // Checked on the normalised text before the service call; the service itself still receives
    // the text as typed.
    const bool acceptable = IsAcceptablePublicPhone(NormalisePublicPhone(typed));
    // The edit is cleared only when the service reports the number as added; otherwise the typed
    // text stays.
    if (m_service.AddPhone(m_state.companyId, typed)) {
        m_newPhone->clear();
    }
    if (acceptable) { // a refused number changes nothing on the page
        Refresh();
    }
}

void VCMiniCMPInfo::RemoveSelectedPhone() {
    // Without a focused phone row nothing is removed and the page is not refreshed.
    const auto* row = dynamic_cast<const RCPublicPhone*>(m_phoneGrid->GetFocusedRecord());
    if (!row) {
        return;
    }
    m_service.RemovePhone(row->Row());
    Refresh();
}
