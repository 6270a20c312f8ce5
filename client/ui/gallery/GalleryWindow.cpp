/*
 * Builds a demonstration window of the user-interface components, filled with sample orders and
 * values, and can render it together with its dialogs into one image. The constructor puts a
 * TaskPanel menu on the left. On the right it places a CaptionBar over a work area that the Make*
 * methods fill: two ReportGrids, a form of input edits, a PropertyGrid and tabbed pages. The menu,
 * caption, tray icon and notice list are kept in members because later callbacks use them.
 * Snapshot reads m_focusDemo and the tray's menu, grabs each dialog off screen and then the
 * window, and paints them side by side.
 */
#include "GalleryWindow.h"

#include "CGradientStatic.h"
#include "CaptionBar.h"
#include "FormatMoney.h"
#include "KCostEdit.h"
#include "KInvoiceEdit.h"
#include "KPhoneEdit.h"
#include "KSizeEdit.h"
#include "KTextEdit.h"
#include "MessageBox.h"
#include "NS_RecordItem.h"
#include "NoticeDialog.h"
#include "NoticePopup.h"
#include "PropertyGrid.h"
#include "ReportGrid.h"
#include "TabPages.h"
#include "TaskPanel.h"
#include "TrayIcon.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <array>
#include <string>

using namespace NS_RecordItem;
using namespace NS_Control;

namespace {

// Sample centre record for the centre cell.
struct SampleCentre {
    std::string code;
    std::string name;
};

// Sample names, picked by index modulo 10 in the rows below.
const std::array<const char*, 10> kNames = {"김민준", "이서연", "박지호", "최수아", "정예준",
                                            "강하은", "조도윤", "윤지우", "장시우", "임서준"};
// Sample places, picked modulo 6.
const std::array<const char*, 6> kPlaces = {"서울 강남구 역삼동", "부산 해운대구 우동", "대전 유성구 봉명동",
                                            "대구 중구 동인동",   "광주 서구 치평동",   "인천 연수구 송도동"};

// Column ids of the order grid. GalleryOrder adds its items in this same order, and the footer
// loop runs from ReceiptId to Total, so a column added here needs an item in both places.
enum OrderColumn {
    ReceiptId,
    OrderTime,
    Invoice,
    Sender,
    SenderPhone,
    Receiver,
    ReceiverPhone,
    From,
    To,
    Total
};

// An order row as the order list shows it.
class GalleryOrder : public ReportRecord {
public:
    // Every value is derived from the row number n, so the rows come out the same on each run; for
    // n = 1 the invoice is "101-207-310137" and the order time "2024-05-02 09:13".
    GalleryOrder(int n) {
        // Rows with n % 7 == 3 (3, 10, 17, ...) get no invoice, so some invoice cells are empty.
        const QString invoice = n % 7 == 3 ? QString()
                                           : QStringLiteral("%1-%2-%3")
                                                 .arg(100 + n % 900, 3, 10, QLatin1Char('0'))
                                                 .arg(200 + n * 7 % 800, 3, 10, QLatin1Char('0'))
                                                 .arg(310000 + n * 137, 6, 10, QLatin1Char('0'));
        AddItem<RIBigInt>(20240000 + n);
        AddItem<RIText>(QStringLiteral("2024-05-%1 %2:%3")
                            .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                            .arg(8 + n % 11, 2, 10, QLatin1Char('0'))
                            .arg(n * 13 % 60, 2, 10, QLatin1Char('0')));
        AddItem<RIText>(invoice);
        // Row 2 gets a sender with a line break, for the multi-line rows the grid is set to.
        AddItem<RIText>(n == 2 ? QStringLiteral("가람솔물류\n서울 본사") : QString::fromUtf8(kNames[n % 10]));
        AddItem<RIPhone>(QStringLiteral("010-%1-%2").arg(2000 + n * 31 % 8000).arg(1000 + n * 97 % 9000));
        AddItem<RIText>(QString::fromUtf8(kNames[(n * 3 + 1) % 10]));
        AddItem<RIPhone>(QStringLiteral("010-%1-%2").arg(3000 + n * 17 % 7000).arg(1000 + n * 53 % 9000));
        AddItem<RIText>(QString::fromUtf8(kPlaces[n % 6]));
        AddItem<RIText>(QString::fromUtf8(kPlaces[(n + 2) % 6]));
        // The fare starts at 8000 and stays below 60000: for n = 15, 55500 % 52000 = 3500, which
        // gives 11500.
        AddItem<RICost>(8000.0 + (n * 3700) % 52000);
    }
};

// Renders a widget without putting it on screen. WA_DontShowOnScreen has to be set before show(),
// so the widget is laid out and painted invisibly, and processEvents lets pending layout and paint
// events run before grab(). The widget is hidden again afterwards.
QImage Grab(QWidget* widget) {
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    widget->adjustSize();
    QApplication::processEvents();
    QImage image = widget->grab().toImage();
    widget->hide();
    return image;
}

} // namespace

GalleryWindow::GalleryWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Parcelo 화면 구성 요소"));
    resize(1280, 860);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Link ids 9 to 13 are the numbers that SelectLink, ClickLink and the tray menu use.
    m_menu = new TaskPanel(this);
    const int orders = m_menu->AddGroup(QStringLiteral("주문 정보"));
    const int settings = m_menu->AddGroup(QStringLiteral("환경 설정"));
    QStyle* st = style();
    m_menu->AddLink(orders, 9, QStringLiteral("새로운 주문"),
                    st->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_menu->AddLink(orders, 10, QStringLiteral("주문 현황"),
                    st->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_menu->AddLink(orders, 13, QStringLiteral("기업 정산"), st->standardIcon(QStyle::SP_DriveHDIcon));
    m_menu->AddLink(settings, 11, QStringLiteral("부서/위치 관리"), st->standardIcon(QStyle::SP_DirHomeIcon));
    m_menu->AddLink(settings, 12, QStringLiteral("환경 설정"), st->standardIcon(QStyle::SP_ComputerIcon));
    // Link 10 is selected to match the caption set below.
    m_menu->SelectLink(10);
    m_menu->setFixedWidth(180);
    outer->addWidget(m_menu);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_caption = new CaptionBar(right);
    m_caption->SetCaption(QStringLiteral("주문 현황"));
    rightLayout->addWidget(m_caption);
    // The caption follows whichever link is clicked; with m_caption as context, the connection
    // ends along with it.
    connect(m_menu, &TaskPanel::linkClicked, m_caption,
            [this](int, const QString& caption) { m_caption->SetCaption(caption); });

    auto* work = new QWidget(right);
    auto* workLayout = new QVBoxLayout(work);
    workLayout->setContentsMargins(8, 8, 8, 8);
    workLayout->setSpacing(8);
    // Stretch is 5:3:3 between the order grid, the cell grid and the bottom row, and the bottom
    // row splits 4:3:3.
    workLayout->addWidget(MakeOrderGrid(), 5);
    workLayout->addWidget(MakeCellGrid(), 3);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(MakeEdits(), 4);
    bottom->addWidget(MakeProperties(), 3);
    bottom->addWidget(MakeTabs(), 3);
    workLayout->addLayout(bottom, 3);
    rightLayout->addWidget(work, 1);
    outer->addWidget(right, 1);

    m_notices = new NoticePopupList(this, this);
    m_tray = new TrayIcon(this, st->standardIcon(QStyle::SP_ComputerIcon),
                          QStringLiteral("가람솔물류 특송 미니클라이언트"), this);
    // The tray items reach the side menu's links 9 and 10 by id.
    m_tray->AddMenuItem(QStringLiteral("최소화/최대화"), [this] { m_tray->Toggle(); });
    m_tray->AddMenuItem(QStringLiteral("새로운 주문하기"), [this] { m_menu->ClickLink(9); });
    m_tray->AddMenuItem(QStringLiteral("주문현황 보기"), [this] { m_menu->ClickLink(10); });
    m_tray->AddMenuItem(QStringLiteral("종료하기"), [] { QApplication::quit(); });
    m_tray->SetMinimiseBalloon(QStringLiteral("가람솔물류 미니 클라이언트"),
                               QStringLiteral("언제든지 빠른접수가 가능한\n가람솔물류 미니 클라이언트"),
                               10000);
    m_tray->SetMinimiseToTray(m_tray->Create());
}

GalleryWindow::~GalleryWindow() = default;

QWidget* GalleryWindow::MakeOrderGrid() {
    auto* box =
        new QGroupBox(QStringLiteral("보고서 그리드 (ReportGrid): 주문 현황, 바닥글 합계, 빠른찾기"), this);
    auto* layout = new QVBoxLayout(box);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("조회결과 내 빠른찾기"), box));
    auto* find = new QLineEdit(box);
    findRow->addWidget(find, 1);
    auto* count = new QLabel(box);
    findRow->addWidget(count);
    layout->addLayout(findRow);

    m_orders = new ReportGrid(box);
    // The receipt id and both phone columns are hidden, but every row still holds values for them.
    m_orders->AddColumn(ReceiptId, QStringLiteral("ReceiptID"), 50).SetVisible(false);
    m_orders->AddColumn(OrderTime, QStringLiteral("주문시각"), 90).SetAlignment(Qt::AlignCenter);
    m_orders->AddColumn(Invoice, QStringLiteral("송장"), 80).SetAlignment(Qt::AlignCenter);
    m_orders->AddColumn(Sender, QStringLiteral("보낸고객"), 100);
    m_orders->AddColumn(SenderPhone, QStringLiteral("휴대전화"), 80).SetVisible(false);
    m_orders->AddColumn(Receiver, QStringLiteral("받는고객"), 100);
    m_orders->AddColumn(ReceiverPhone, QStringLiteral("휴대전화"), 80).SetVisible(false);
    m_orders->AddColumn(From, QStringLiteral("출발지"), 80);
    m_orders->AddColumn(To, QStringLiteral("도착지"), 80);
    m_orders->AddColumn(Total, QStringLiteral("총요금"), 80).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_orders->SetMultilineRows(true);
    m_orders->ShowFooter(true);
    m_orders->SetFilterHint(QStringLiteral("이름, 송장, 지역을 입력하세요"));
    // The line edit above becomes the grid's filter input.
    m_orders->SetFilterEdit(find);
    // Sixty sample rows.
    for (int n = 0; n < 60; ++n) {
        m_orders->AddRecord<GalleryOrder>(n);
    }
    // The footer holds one empty text item per column, then the invoice and fare cells are filled.
    // Its count and total are computed once here, after all 60 rows are added, and nothing here
    // updates them when the filter changes.
    auto footer = std::make_unique<ReportRecord>();
    for (int id = ReceiptId; id <= Total; ++id) {
        footer->AddItem<RIText>(QString());
    }
    static_cast<RIText*>(footer->GetItem(Invoice))
        ->SetValue(QStringLiteral("%1 건").arg(m_orders->GetRecordCount()));
    footer->GetItem(Invoice)->SetBold(true);
    static_cast<RIText*>(footer->GetItem(Total))
        ->SetValue(QString::fromStdString(FormatMoney(m_orders->SumColumn(Total))));
    footer->GetItem(Total)->SetBold(true);
    m_orders->SetFooterRecord(std::move(footer));
    // The sort order and the footer are set before Populate.
    m_orders->SetSortOrder({{OrderTime, true}, {Sender, false}, {SenderPhone, false}, {Receiver, false}});
    m_orders->Populate();
    m_orders->SetFocusedRow(1);
    // The count label is refreshed on every filter change and once now for the starting state;
    // binding the connection to count drops it along with the label.
    auto showCount = [this, count] {
        count->setText(QStringLiteral("조회 결과 %1 개").arg(m_orders->GetRowCount()));
    };
    connect(find, &QLineEdit::textChanged, count, showCount);
    showCount();
    layout->addWidget(m_orders, 1);
    return box;
}

QWidget* GalleryWindow::MakeCellGrid() {
    auto* box = new QGroupBox(
        QStringLiteral("셀 종류 (NS_RecordItem): 체크, 날짜, 시각, 예/아니오, 센터, 진행 막대"), this);
    auto* layout = new QVBoxLayout(box);
    auto* grid = new ReportGrid(box);
    // Column ids local to this grid; each record adds its items in this same order.
    enum { Check, Name, Phone, Big, Cost, CostL, Size, Int, Date, Clock, YesNo, Agent, Progress };
    grid->AddColumn(Check, QStringLiteral("선택"), 34, false).SetAlignment(Qt::AlignCenter);
    grid->AddColumn(Name, QStringLiteral("이름"), 70);
    grid->AddColumn(Phone, QStringLiteral("전화번호"), 100);
    grid->AddColumn(Big, QStringLiteral("접수번호"), 120).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->AddColumn(Cost, QStringLiteral("요금(원)"), 80).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->AddColumn(CostL, QStringLiteral("누계(원)"), 110).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->AddColumn(Size, QStringLiteral("건수"), 45).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->AddColumn(Int, QStringLiteral("순위"), 45).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->AddColumn(Date, QStringLiteral("배송일"), 80).SetAlignment(Qt::AlignCenter);
    grid->AddColumn(Clock, QStringLiteral("도착"), 55).SetAlignment(Qt::AlignCenter);
    // The yes/no column lists the values 1 and 0; row 5 holds 2, which neither of them lists.
    grid->AddColumn(YesNo, QStringLiteral("당일"), 40)
        .SetAlignment(Qt::AlignCenter)
        .AddConstraint(QStringLiteral("■ 예"), 1)
        .AddConstraint(QStringLiteral("아니오"), 0);
    auto& agents = grid->AddColumn(Agent, QStringLiteral("센터"), 90);
    // Each centre is both a choice of the centre column and, by n % 3, the value of a row.
    const SampleCentre centres[] = {{"11", "서울역 센터"}, {"21", "부산역 센터"}, {"31", "대전 터미널"}};
    for (const SampleCentre& centre : centres) {
        agents.AddConstraint(QString::fromStdString(centre.name), 0, centre);
    }
    grid->AddColumn(Progress, QStringLiteral("진행"), 90);
    grid->AllowEdit(true);

    // The running total goes far beyond 32 bits: 40,000,000,000 times 1 through 6, summed, is
    // 840,000,000,000 after the sixth row. The factor is int64_t, so the product is computed in 64
    // bits.
    CInt96 running;
    for (int n = 0; n < 6; ++n) {
        auto record = std::make_unique<ReportRecord>();
        auto* check = record->AddItem<RIText>(QString());
        check->SetHasCheckbox(true);
        check->SetChecked(n % 2 == 0);
        record->AddItem<RIText>(QString::fromUtf8(kNames[n]));
        record->AddItem<RIPhone>(n == 1 ? QStringLiteral("02-1234-5678")
                                        : QStringLiteral("010-5555-01%1").arg(n, 2, 10, QLatin1Char('0')));
        record->AddItem<RIBigInt>(int64_t(9007199254740000) + n * 1111);
        // Row 4 is negative: 12500 × 5 − 90000 = −27500.
        record->AddItem<RICost>(12500.0 * (n + 1) - (n == 4 ? 90000.0 : 0.0));
        running += CInt96(int64_t(40000000000) * (n + 1));
        record->AddItem<RICostL>(running);
        record->AddItem<RISize>(double(n * 3 + 1));
        record->AddItem<RIInt>(double(n + 1));
        // Row 3 gets default-constructed date and time values.
        record->AddItem<RIDate>(n == 3 ? CvOldDateTime() : CvOldDateTime(2024, 5, 10 + n, 9, 30, 0));
        record->AddItem<RIClock>(n == 3 ? CvOldDateTime() : CvOldDateTime(2024, 5, 10 + n, 13 + n, 5 * n, 0));
        // Rows 0 and 3 get 1 and are coloured below, row 5 gets 2, and the rest get 0.
        auto* yes = record->AddItem<RIYesNo>(n % 3 == 0 ? 1 : (n == 5 ? 2 : 0));
        if (yes->GetValue() == 1) {
            yes->SetBackgroundColor(QColor(255, 236, 179));
            yes->SetTextColor(QColor(190, 0, 0));
        }
        record->AddItem<RIAgent<SampleCentre>>(centres[n % 3]);
        // Progress runs from 0 to 100 in steps of 20, and the text shows the same number.
        auto* bar = record->AddItem<CXTPReportRecordItemProgress>(QStringLiteral("%1 %").arg(n * 20));
        bar->SetRange(0, 100);
        bar->SetPos(n * 20);
        bar->SetBarHeight(6);
        bar->SetColor(QColor(60, 140, 60));
        grid->AddRecord(std::move(record));
    }
    grid->Populate();
    layout->addWidget(grid, 1);
    return box;
}

QWidget* GalleryWindow::MakeEdits() {
    auto* box = new QGroupBox(QStringLiteral("입력 편집 (NS_Control)"), this);
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight);
    auto* phone = new KPhoneEdit(box);
    phone->SetValueText(QStringLiteral("010-1234-5678"));
    m_focusDemo = phone;
    auto* text = new KTextEdit(box);
    text->SetValueText(QStringLiteral("서울특별시 강남구 테헤란로 123"));
    auto* size = new KSizeEdit(box);
    size->SetValue(3);
    auto* cost = new KCostEdit(box);
    cost->SetValue(1234567);
    auto* invoice = new KInvoiceEdit(box);
    invoice->SetValueText(QStringLiteral("123-456-789012"));
    auto* readOnly = new KTextEdit(box);
    readOnly->SetValueText(QStringLiteral("읽기 전용 (회청색)"));
    readOnly->setReadOnly(true);
    auto* changed = new KCostEdit(box);
    // Change marking is on, the value is set to 50000 and then the shown text to 55,000, so the
    // edit starts out differing from its value; UpdateColors repaints it for that state.
    changed->SetChangeMarking(true);
    changed->SetValue(50000);
    changed->setText(QStringLiteral("55,000"));
    changed->UpdateColors();
    // Left without a value, so it shows the placeholder.
    auto* empty = new KInvoiceEdit(box);
    form->addRow(QStringLiteral("전화 (KPhoneEdit)"), phone);
    form->addRow(QStringLiteral("주소 (KTextEdit)"), text);
    form->addRow(QStringLiteral("수량 (KSizeEdit)"), size);
    form->addRow(QStringLiteral("요금 (KCostEdit)"), cost);
    form->addRow(QStringLiteral("송장 (KInvoiceEdit)"), invoice);
    form->addRow(QStringLiteral("빈 송장 (자리표시)"), empty);
    form->addRow(QStringLiteral("읽기 전용"), readOnly);
    form->addRow(QStringLiteral("변경 표시 (확인 전)"), changed);
    // Enter walks down the fields, Shift+Enter back up.
    KFocusEdit* chain[] = {phone, text, size, cost, invoice, empty, changed};
    for (size_t i = 0; i < std::size(chain); ++i) {
        // Neighbours wrap around: the last edit leads to the first, and the first back to the
        // last.
        chain[i]->SetNeighbour(KFocusEdit::NextOnEnter, chain[(i + 1) % std::size(chain)]);
        chain[i]->SetNeighbour(KFocusEdit::Down, chain[(i + 1) % std::size(chain)]);
        // Adding size before subtracting 1 avoids an unsigned wrap at i = 0 and gives the last
        // index.
        chain[i]->SetNeighbour(KFocusEdit::PreviousOnShiftEnter,
                               chain[(i + std::size(chain) - 1) % std::size(chain)]);
        chain[i]->SetNeighbour(KFocusEdit::Up, chain[(i + std::size(chain) - 1) % std::size(chain)]);
    }
    return box;
}

QWidget* GalleryWindow::MakeProperties() {
    auto* box = new QGroupBox(QStringLiteral("속성 그리드 (PropertyGrid)"), this);
    auto* layout = new QVBoxLayout(box);
    auto* grid = new PropertyGrid(box);
    QTreeWidgetItem* order = grid->AddCategory(QStringLiteral("주문 정보"));
    grid->AddItem(order, QStringLiteral("송장번호"), QStringLiteral("123-456-789012"));
    grid->AddItem(order, QStringLiteral("주문시각"), QStringLiteral("2024-05-10 09:30"));
    // A multi-line value.
    grid->AddItem(order, QStringLiteral("보내는 분"),
                  QStringLiteral("김민준\n서울 강남구 역삼동 123-4\n010-1234-5678"));
    QTreeWidgetItem* pay = grid->AddCategory(QStringLiteral("결제"));
    grid->AddItem(pay, QStringLiteral("결제 방법"), QStringLiteral("신용 (기업 정산)"));
    grid->AddItem(pay, QStringLiteral("총요금"), QStringLiteral("38,500 원"));
    layout->addWidget(grid);
    return box;
}

QWidget* GalleryWindow::MakeTabs() {
    auto* tabs = new TabPages(this);
    auto* gradients = new QWidget(tabs);
    auto* gLayout = new QVBoxLayout(gradients);
    // There are three gradients: one across, one top to bottom set with SetDirection, and one with
    // no colours set, which keeps its defaults.
    auto* across = new CGradientStatic(QStringLiteral("가로 그라데이션 (CGradientStatic)"), gradients);
    across->SetColors(QColor(21, 66, 139), QColor(198, 217, 241));
    across->SetTextColor(Qt::white);
    across->setMinimumHeight(28);
    auto* down = new CGradientStatic(QStringLiteral("세로 그라데이션"), gradients);
    down->SetColors(QColor(255, 200, 90), QColor(255, 250, 220));
    down->SetDirection(CGradientStatic::Vertical);
    down->setMinimumHeight(40);
    auto* plain = new CGradientStatic(QStringLiteral("기본 색 (버튼 면)"), gradients);
    plain->setMinimumHeight(24);
    gLayout->addWidget(across);
    gLayout->addWidget(down);
    gLayout->addWidget(plain);
    gLayout->addStretch(1);
    tabs->AddPage(gradients, QStringLiteral("그라데이션"));

    auto* notices = new QWidget(tabs);
    auto* nLayout = new QVBoxLayout(notices);
    // The references it captures are used only while MakeTabs runs; the action itself is connected
    // with this as its context.
    auto addButton = [&](const QString& caption, std::function<void()> action) {
        auto* button = new QPushButton(caption, notices);
        connect(button, &QPushButton::clicked, this, std::move(action));
        nLayout->addWidget(button);
    };
    addButton(QStringLiteral("알림 (InfoDialog)"), [this] {
        InfoDialog::Show(this, QStringLiteral("검색일자 범위 오류"),
                         QStringLiteral("검색 시작일자는 검색 종료일자보다 이전이어야 합니다."));
    });
    addButton(QStringLiteral("주의 (CautionDialog)"), [this] {
        CautionDialog::Show(this, QStringLiteral("검색일자 제한"),
                            QStringLiteral("검색 시작일자와 검색 종료일까지 60일 이내만 검색가능합니다."));
    });
    addButton(QStringLiteral("경고 (WarningDialog)"), [this] {
        WarningDialog::Show(this, QStringLiteral("시스템 시간을 변경 실패"),
                            QStringLiteral("데이타 베이스와 시간을 동기화하는데 실패하였습니다."), {},
                            QStringLiteral("관리자로 로그인한 후, 프로그램을 재시작해주십시오"));
    });
    addButton(QStringLiteral("메시지 (예/아니요/취소)"), [this] {
        MessageBox::YesNoCancel(this, QStringLiteral("기존에 사용하던 동일한 이름의 부서가 존재합니다.\n"
                                                     "이전에 사용하던 부서를 사용하시겠습니까?"));
    });
    addButton(QStringLiteral("팝업 알림 (NoticePopup)"), [this] {
        // Shown through the popup list kept in m_notices.
        m_notices->Show(QStringLiteral("알림"), QStringLiteral("경로 생성"),
                        QStringLiteral("경로를 계산합니다. 잠시만 기다려 주십시오"), QSize(329, 74), 3000);
    });
    nLayout->addStretch(1);
    tabs->AddPage(notices, QStringLiteral("알림 창"));
    return tabs;
}

// Grabs the three dialogs, a message box, a notice popup and the tray menu, then the window with
// focus on the phone edit. It paints the window on the left and the grabbed pieces in a titled
// column on the right.
QImage GalleryWindow::Snapshot() {
    struct Piece {
        QString title;
        QImage image;
    };
    std::vector<Piece> pieces;
    {
        InfoDialog dialog(QStringLiteral("검색일자 범위 오류"),
                          QStringLiteral("검색 시작일자는 검색 종료일자보다 이전이어야 합니다."), {}, {},
                          this);
        pieces.push_back({QStringLiteral("InfoDialog"), Grab(&dialog)});
    }
    {
        CautionDialog dialog(QStringLiteral("검색일자 제한"),
                             QStringLiteral("검색 시작일자와 검색 종료일까지 60일 이내만 검색가능합니다."),
                             {}, {}, this);
        pieces.push_back({QStringLiteral("CautionDialog"), Grab(&dialog)});
    }
    {
        WarningDialog dialog(
            QStringLiteral("시스템 시간을 변경 실패"),
            QStringLiteral("데이타 베이스와 시간을 동기화하는데 실패하였습니다.현재 윈도우 로그인한 "
                           "계정이 관리자일때만 가능합니다."),
            {}, QStringLiteral("관리자로 로그인한 후, 프로그램을 재시작해주십시오"), this);
        pieces.push_back({QStringLiteral("WarningDialog (바닥글 포함)"), Grab(&dialog)});
    }
    {
        // The message box from Create is owned here and deleted at the end of the block.
        std::unique_ptr<QMessageBox> box(MessageBox::Create(
            this,
            QStringLiteral(
                "기존에 사용하던 동일한 이름의 부서가 존재합니다.\n이전에 사용하던 부서를 사용하시겠습니까?"),
            MessageButtons::YesNoCancel, QStringLiteral("부서 추가")));
        pieces.push_back({QStringLiteral("MessageBox (예/아니요/취소)"), Grab(box.get())});
    }
    {
        NoticePopup popup(
            QStringLiteral("알림"), QStringLiteral("주문 접수 완료"),
            QStringLiteral("주문이 접수 되었습니다. 접수현황에서 해당 송장을 확인하실 수 있습니다."),
            QSize(400, 74), 2000);
        // The popup lives on the stack, so deleting itself on close is switched off.
        popup.setAttribute(Qt::WA_DeleteOnClose, false);
        pieces.push_back({QStringLiteral("NoticePopup"), Grab(&popup)});
    }
    pieces.push_back({QStringLiteral("TrayIcon 메뉴"), Grab(m_tray->GetMenu())});

    // The window is made active and the phone edit focused so that the grab shows a focused edit;
    // processEvents lets that repaint happen first.
    QApplication::setActiveWindow(this);
    m_focusDemo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QImage main = grab().toImage();
    const int gap = 12;
    const int titleHeight = fontMetrics().height() + 4;
    int columnWidth = 0;
    // The column starts with a gap, and each piece adds its title, its image and a gap: pieces 100
    // and 50 high with 20-high titles give 12 + 132 + 82 = 226.
    int columnHeight = gap;
    for (const Piece& piece : pieces) {
        columnWidth = std::max(columnWidth, piece.image.width());
        columnHeight += titleHeight + piece.image.height() + gap;
    }
    // The width is the window, a gap, the widest piece and another gap; the height is the taller
    // of the window and the column.
    QImage canvas(main.width() + columnWidth + 2 * gap, std::max(main.height(), columnHeight),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(96, 104, 116));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, main);
    painter.setFont(font());
    int y = gap;
    const int x = main.width() + gap;
    for (const Piece& piece : pieces) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(x, y, columnWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         piece.title);
        y += titleHeight;
        painter.drawImage(x, y, piece.image);
        painter.setPen(QColor(40, 40, 40));
        // Draws a frame one pixel outside the image.
        painter.drawRect(QRect(x - 1, y - 1, piece.image.width() + 1, piece.image.height() + 1));
        y += piece.image.height() + gap;
    }
    // Ends painting before the canvas is returned.
    painter.end();
    return canvas;
}
