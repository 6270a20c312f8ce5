/*
 * A two-column, read-only tree of caption and value rows. AddCategory adds bold top-level rows
 * that span both columns and cannot be selected. AddItem adds selectable rows under a category, or
 * at the top level when no category is given.
 */
#include "PropertyGrid.h"

#include <QHeaderView>

PropertyGrid::PropertyGrid(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderHidden(true);
    setUniformRowHeights(false); // multi-line values make taller rows
    setWordWrap(true);
    setRootIsDecorated(true);
    setIndentation(12);
    setAlternatingRowColors(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Values change only through SetItemValue; users cannot edit them.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    setColumnWidth(0, 120);
}

QTreeWidgetItem* PropertyGrid::AddCategory(const QString& caption) {
    auto* category = new QTreeWidgetItem(this, QStringList{caption});
    category->setFirstColumnSpanned(true);
    QFont bold = font();
    bold.setBold(true);
    category->setFont(0, bold);
    const QBrush shade(palette().color(QPalette::Button));
    category->setBackground(0, shade);
    category->setBackground(1, shade);
    // A category row is enabled but cannot be selected, so only item rows take the selection.
    category->setFlags(Qt::ItemIsEnabled);
    category->setExpanded(true);
    return category;
}

QTreeWidgetItem* PropertyGrid::AddItem(QTreeWidgetItem* category, const QString& caption,
                                       const QString& value) {
    // A null category makes the item a top-level row, and GetCategoryCount then counts it as well.
    auto* item = category ? new QTreeWidgetItem(category, QStringList{caption, value})
                          : new QTreeWidgetItem(this, QStringList{caption, value});
    item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignTop);
    item->setTextAlignment(1, Qt::AlignLeft | Qt::AlignTop);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (category) {
        // The category is expanded again, so a new row is visible even after the user collapsed
        // its category.
        category->setExpanded(true);
    }
    return item;
}

void PropertyGrid::SetItemValue(QTreeWidgetItem* item, const QString& value) {
    if (item) {
        // The value lives in column 1, the column that GetItemValue reads. A null item is ignored.
        item->setText(1, value);
    }
}

QString PropertyGrid::GetItemValue(const QTreeWidgetItem* item) const {
    return item ? item->text(1) : QString();
}
