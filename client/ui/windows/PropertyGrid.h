#pragma once

#include <QString>
#include <QTreeWidget>

// Caption/value rows grouped under category rows; a row is as high as its value needs (values may
// hold several lines). Values are read-only text. User-interface thread only.
class PropertyGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);

    QTreeWidgetItem* AddCategory(const QString& caption);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* category, const QString& caption, const QString& value);
    void SetItemValue(QTreeWidgetItem* item, const QString& value);
    QString GetItemValue(const QTreeWidgetItem* item) const;
    int GetCategoryCount() const { return topLevelItemCount(); }
    void RemoveAll() { clear(); }

    // Width of the caption column.
    void SetCaptionWidth(int width) { setColumnWidth(0, width); }
};
