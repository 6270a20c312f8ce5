#pragma once

#include <QStyledItemDelegate>

class ReportModel;

// Draws the cells of a report grid (with the extras a cell paints itself, such as progress bars) and
// opens its in-place edits: a drop-down list when the cell or its column has entries, a line edit
// otherwise. User-interface thread only.
class ReportItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ReportItemDelegate(ReportModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    ReportModel* m_model;
};
