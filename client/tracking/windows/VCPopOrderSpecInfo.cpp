/*
 * Shows one stored order in a dialog that is built once and reused. The constructor lays out three
 * property grids whose rows come from the captions that OrderSpecText gives for an empty order.
 * Load reads a receipt into the held OrderReceipt without touching the widgets. Every show runs
 * Refresh, which writes that order's values into the rows by position and enables the action
 * buttons only when an order was read. The note change, the copy into a new order and the receipt
 * print all work on the held order. The copy and return buttons are visible only when the services
 * carry a startNewOrder callback.
 */
#include "VCPopOrderSpecInfo.h"

#include "CodeTables.h"
#include "IFMessenger.h"
#include "OrderCopy.h"
#include "OrderPrintout.h"
#include "OrderReceipt.h"
#include "OrderSpecText.h"
#include "PropertyGrid.h"
#include "ReceiptStore.h"
#include "TrimBlanks.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Reads the std::string as UTF-8, as QString::fromStdString does; every caption and value taken
// from the order passes through here.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The wait cursor for the life of a scope.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each push here is undone by exactly one restore in
    // the destructor, even when the scope is left by an exception; copying is deleted so that one
    // push is never restored twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

VCPopOrderSpecInfo::VCPopOrderSpecInfo(OrderSpecServices services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)), m_order(std::make_unique<OrderReceipt>()) {
    setWindowTitle(QStringLiteral("주문정보"));
    hide();

    // Only the captions of this empty order are used. FillGrid later pairs values with these rows
    // by index, so BasicRows and PartyRows must list their values in the same order as the
    // captions made here.
    const OrderReceipt empty;
    m_basic = new PropertyGrid(this);
    m_sender = new PropertyGrid(this);
    m_receiver = new PropertyGrid(this);
    m_basicRows = MakeGrid(m_basic, QStringLiteral("주문 기본 정보"), OrderSpecText::BasicRows(empty, {}));
    m_senderRows =
        MakeGrid(m_sender, QStringLiteral("보내는 고객정보"), OrderSpecText::PartyRows(empty.sender));
    m_receiverRows =
        MakeGrid(m_receiver, QStringLiteral("받는 고객정보"), OrderSpecText::PartyRows(empty.receiver));

    auto* noteFrame = new QGroupBox(QStringLiteral("참고사항"), this);
    m_comment = new QPlainTextEdit(noteFrame);
    m_comment->setMaximumHeight(70);
    m_change = new QPushButton(QStringLiteral("참고사항 변경하기"), noteFrame);
    auto* noteRow = new QHBoxLayout(noteFrame);
    noteRow->addWidget(m_comment, 1);
    noteRow->addWidget(m_change);

    m_copy = new QPushButton(QStringLiteral("새 주문으로 복사"), this);
    m_return = new QPushButton(QStringLiteral("반품 주문"), this);
    m_print = new QPushButton(QStringLiteral("영수증 인쇄"), this);
    m_close = new QPushButton(QStringLiteral("닫기"), this);
    // An empty startNewOrder means the owner has nowhere to put a copy; both copy buttons are then
    // hidden, and CopyToNewOrder checks the callback again.
    const bool canCopy = static_cast<bool>(m_services.startNewOrder);
    m_copy->setVisible(canCopy);
    m_return->setVisible(canCopy);

    auto* sides = new QHBoxLayout;
    sides->addWidget(m_sender);
    sides->addWidget(m_receiver);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_return);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_basic, 4);
    layout->addLayout(sides, 4);
    layout->addWidget(noteFrame);
    layout->addLayout(buttons);
    resize(640, 640);

    connect(m_change, &QPushButton::clicked, this, &VCPopOrderSpecInfo::ChangeComment);
    connect(m_copy, &QPushButton::clicked, this, [this] { CopyToNewOrder(false); });
    connect(m_return, &QPushButton::clicked, this, [this] { CopyToNewOrder(true); });
    connect(m_print, &QPushButton::clicked, this, &VCPopOrderSpecInfo::OpenPrint);
    // Closing only hides the dialog, so its grids and loaded order stay for the next Load and
    // show.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
}

VCPopOrderSpecInfo::VCPopOrderSpecInfo(OrderSpecServices services, int64_t receiptId, QWidget* parent)
    : VCPopOrderSpecInfo(std::move(services), parent) {
    // Load runs before any show; its result is only visible through IsLoaded().
    Load(receiptId);
}

VCPopOrderSpecInfo::~VCPopOrderSpecInfo() = default;

// Returns the item pointers in caption order, so FillGrid can reach a row by index instead of
// searching captions.
VCPopOrderSpecInfo::GridRows VCPopOrderSpecInfo::MakeGrid(PropertyGrid* grid, const QString& category,
                                                          const std::vector<OrderSpecText::Row>& rows) {
    GridRows made;
    made.category = grid->AddCategory(category);
    for (const OrderSpecText::Row& row : rows) {
        made.items.push_back(grid->AddItem(made.category, Q(row.caption), {}));
    }
    grid->SetCaptionWidth(110);
    return made;
}

// Pairs the i-th value with the i-th row and stops at the shorter list. For example, with 12 rows
// and 10 values, the last 2 rows keep whatever text they showed before.
void VCPopOrderSpecInfo::FillGrid(PropertyGrid* grid, GridRows& rows,
                                  const std::vector<OrderSpecText::Row>& values) {
    for (size_t i = 0; i < rows.items.size() && i < values.size(); ++i) {
        grid->SetItemValue(rows.items[i], Q(values[i].value));
    }
    rows.category->setExpanded(true);
    grid->viewport()->update();
}

// Receipt id 0 is refused without asking the store. On failure the held order becomes a default
// OrderReceipt, so a failed Load(43) after a good Load(42) clears the order. The grids change only
// at the next Refresh or show, so a dialog that is already visible needs Refresh called.
bool VCPopOrderSpecInfo::Load(int64_t receiptId) {
    OrderReceipt order;
    order.receiptId = receiptId;
    m_loaded = receiptId != 0 && m_services.store.LoadOrder(order);
    *m_order = m_loaded ? std::move(order) : OrderReceipt();
    return m_loaded;
}

// Refreshing on every show lets a Load done while the dialog was hidden appear when it is shown.
void VCPopOrderSpecInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Refresh();
}

void VCPopOrderSpecInfo::Refresh() {
    FillGrid(m_basic, m_basicRows, OrderSpecText::BasicRows(*m_order, m_services.carTypes));
    FillGrid(m_sender, m_senderRows, OrderSpecText::PartyRows(m_order->sender));
    FillGrid(m_receiver, m_receiverRows, OrderSpecText::PartyRows(m_order->receiver));
    m_shownComment = Q(m_order->commentRider);
    m_comment->setPlainText(m_shownComment);
    // With no order loaded none of the actions can be clicked; the close button is left enabled.
    for (QPushButton* button : {m_change, m_copy, m_return, m_print}) {
        button->setEnabled(m_loaded);
    }
}

// Blank-trimmed text is stored against the held order. The Refresh afterwards rewrites the edit
// box from the order's note, so after a failure the user's unsaved text is replaced by the note
// the order still has.
void VCPopOrderSpecInfo::ChangeComment() {
    WaitCursor wait;
    const std::string text = TrimBlanks(m_comment->toPlainText().toStdString());
    // The order is read again when the note is stored; on failure the copy shown keeps its old note.
    if (m_services.store.ModifyOrderNote(*m_order, text)) {
        m_services.messenger.Ok(QStringLiteral("참고사항이 변경되었습니다."));
    } else {
        m_services.messenger.Ok(QStringLiteral("참고사항 변경을 실패하였습니다."));
    }
    Refresh();
}

// The dialog hides only after the copy has been handed to the owner's callback.
void VCPopOrderSpecInfo::CopyToNewOrder(bool asReturn) {
    if (!m_loaded || !m_services.startNewOrder) {
        return;
    }
    m_services.startNewOrder(CopyForNewOrder(*m_order, asReturn));
    hide();
}

// Renders the HTML printout through a QTextDocument in the dialog's font; the document name
// carries the order's invoice so the print job can be told apart.
bool VCPopOrderSpecInfo::PrintReceipt(QPrinter& printer) const {
    if (!m_loaded) {
        return false;
    }
    QTextDocument document;
    document.setDefaultFont(font());
    document.setHtml(Q(OrderPrintoutHtml(*m_order, m_services.carTypes)));
    printer.setDocName(QStringLiteral("영수증 ") + Q(m_order->invoice));
    document.print(&printer);
    return true;
}

void VCPopOrderSpecInfo::OpenPrint() {
    if (!m_loaded) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("영수증 인쇄"));
    // A cancelled print dialog leaves nothing printed and shows no message.
    if (dialog.exec() == QDialog::Accepted) {
        PrintReceipt(printer);
    }
}

// Searches each category's direct children by the text in column 0 and returns column 1 of the
// first match, so when two categories share a caption the earlier category wins.
QString VCPopOrderSpecInfo::Value(const PropertyGrid* grid, const QString& caption) const {
    for (int c = 0; c < grid->topLevelItemCount(); ++c) {
        const QTreeWidgetItem* category = grid->topLevelItem(c);
        for (int i = 0; i < category->childCount(); ++i) {
            if (category->child(i)->text(0) == caption) {
                return category->child(i)->text(1);
            }
        }
    }
    return {};
}
