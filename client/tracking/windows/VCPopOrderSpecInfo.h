#pragma once

#include "OrderSpecServices.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class OrderReceipt;
class PropertyGrid;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTreeWidgetItem;
namespace OrderSpecText {
struct Row;
}

// "주문정보": one stored order read-only in three property grids (order basics, sender, receiver), the
// change of its note, a new order copied from it (also as a return, the sides swapped) and its printable
// receipt. The owner keeps one instance, created hidden, and asks it to Load an order on a double-click;
// "닫기" only hides it.
// User-interface thread only.
class VCPopOrderSpecInfo : public QDialog {
    Q_OBJECT
public:
    // Hidden, with no order loaded.
    explicit VCPopOrderSpecInfo(OrderSpecServices services, QWidget* parent = nullptr);
    // Hidden, with the order loaded when it can be (IsLoaded() tells); show() then shows it.
    VCPopOrderSpecInfo(OrderSpecServices services, int64_t receiptId, QWidget* parent = nullptr);
    ~VCPopOrderSpecInfo() override;

    // Reads the order through the order store. True when it was read; otherwise no order is kept.
    bool Load(int64_t receiptId);
    bool IsLoaded() const { return m_loaded; }
    const OrderReceipt& Order() const { return *m_order; }

    // Shows the loaded order's values (done at every show, the categories expanded).
    void Refresh();
    // "참고사항 변경하기".
    void ChangeComment();
    // "새 주문으로 복사" and "반품 주문".
    void CopyToNewOrder(bool asReturn);
    // Prints the receipt of the loaded order; false when none is loaded.
    bool PrintReceipt(QPrinter& printer) const;
    // "영수증 인쇄": the print dialog, then the receipt.
    void OpenPrint();

    PropertyGrid* BasicGrid() const { return m_basic; }
    PropertyGrid* SenderGrid() const { return m_sender; }
    PropertyGrid* ReceiverGrid() const { return m_receiver; }
    QPlainTextEdit* CommentEdit() const { return m_comment; }
    QPushButton* ChangeCommentButton() const { return m_change; }
    QPushButton* CopyButton() const { return m_copy; }
    QPushButton* ReturnButton() const { return m_return; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* CloseButton() const { return m_close; }
    // The value shown in a row of a grid, by its caption ("" when there is no such row).
    QString Value(const PropertyGrid* grid, const QString& caption) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct GridRows {
        QTreeWidgetItem* category = nullptr;
        std::vector<QTreeWidgetItem*> items;
    };
    static GridRows MakeGrid(PropertyGrid* grid, const QString& category,
                             const std::vector<OrderSpecText::Row>& rows);
    static void FillGrid(PropertyGrid* grid, GridRows& rows, const std::vector<OrderSpecText::Row>& values);

    OrderSpecServices m_services;
    std::unique_ptr<OrderReceipt> m_order; // never null; an empty record when nothing is loaded
    bool m_loaded = false;
    QString m_shownComment;

    PropertyGrid* m_basic;
    PropertyGrid* m_sender;
    PropertyGrid* m_receiver;
    GridRows m_basicRows;
    GridRows m_senderRows;
    GridRows m_receiverRows;
    QPlainTextEdit* m_comment;
    QPushButton* m_change;
    QPushButton* m_copy;
    QPushButton* m_return;
    QPushButton* m_print;
    QPushButton* m_close;
};
