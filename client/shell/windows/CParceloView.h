#pragma once

#include "PageCommands.h"

#include <QWidget>

#include <map>
#include <optional>

// The right-hand view of the main frame. It holds the page set, each page a child created once and kept
// as long as the frame; one page is shown at a time, fitted to the view.
// User-interface thread only.
class CParceloView : public QWidget {
    Q_OBJECT
public:
    explicit CParceloView(QWidget* parent = nullptr);
    ~CParceloView() override;

    // Takes the page into the set, hidden. A page already there for `id` is replaced.
    void AddPage(PageId id, QWidget* page);
    bool HasPage(PageId id) const { return m_pages.count(id) != 0; }
    QWidget* GetPage(PageId id) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    void HideAllPages();
    // Shows the page fitted to the view; false when the set has no such page.
    bool ShowPage(PageId id);
    std::optional<PageId> GetCurrentPage() const { return m_current; }

    void DestroyPages();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::map<PageId, QWidget*> m_pages;
    std::optional<PageId> m_current;
};
