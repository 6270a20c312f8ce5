/*
 * Paints report cells and supplies their in-place editors, asking the ReportModel for the cell
 * item behind each view index. Painting lets the standard delegate draw first, then the item draws
 * its extras on top. Editing uses a combo box when ConstraintsAt yields a list and the standard
 * editor otherwise. The result goes back to the model either as a constraint index through
 * ReportModel::ConstraintRole or as text through the edit role.
 */
#include "ReportItemDelegate.h"

#include "ReportModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

ReportItemDelegate::ReportItemDelegate(ReportModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

void ReportItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The base paint draws text, check box, badge and colours from the model's roles; the item's
    // extras then go over it, inset by one pixel on each side.
    QStyledItemDelegate::paint(painter, option, index);
    if (const ReportRecordItem* item = m_model->ItemAt(index)) {
        // Saving and restoring keeps any pen, brush or clip the item sets from reaching the cells
        // painted after it.
        painter->save();
        item->PaintExtra(*painter, option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

QWidget* ReportItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    if (const auto* list = m_model->ConstraintsAt(index)) {
        auto* combo = new QComboBox(parent);
        for (const ReportConstraint& entry : *list) {
            combo->addItem(entry.caption);
        }
        return combo;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void ReportItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const ReportRecordItem* item = m_model->ItemAt(index);
        const auto* list = m_model->ConstraintsAt(index);
        // The item chooses which entry to preselect; without an item or a list the combo starts
        // with nothing selected.
        combo->setCurrentIndex(item && list ? item->GetSelectedConstraint(*list) : -1);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(index.data(Qt::EditRole).toString());
        line->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ReportItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A combo with nothing selected writes nothing, so the cell keeps its value.
        if (combo->currentIndex() >= 0) {
            model->setData(index, combo->currentIndex(), ReportModel::ConstraintRole);
        }
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The model hands this text to the item's OnEditText.
        model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
