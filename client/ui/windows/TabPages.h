/*
 * Names QTabWidget calls in page terms; each method passes straight through, so indexes, the
 * current page and the pages' parent follow QTabWidget.
 */
#pragma once

#include <QString>
#include <QTabWidget>

// Pages under tabs. User-interface thread only.
class TabPages : public QTabWidget {
    Q_OBJECT
public:
    explicit TabPages(QWidget* parent = nullptr);

    int AddPage(QWidget* page, const QString& caption) { return addTab(page, caption); }
    int GetPageCount() const { return count(); }
    int GetCurrentPage() const { return currentIndex(); }
    void SetCurrentPage(int index) { setCurrentIndex(index); }
    QWidget* GetPage(int index) const { return widget(index); }
};
