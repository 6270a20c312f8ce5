/*
 * Owns the pages of the view in a map keyed by PageId. AddPage reparents each page to the view and
 * hides it; ShowPage fits one page to the view and records it as current. resizeEvent refits only
 * the current page. DestroyPages, also run by the destructor, deletes every page.
 */
#include "CParceloView.h"

CParceloView::CParceloView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CParceloView"));
    setAutoFillBackground(true);
}

CParceloView::~CParceloView() {
    DestroyPages();
}

void CParceloView::AddPage(PageId id, QWidget* page) {
    // Replacing a page with a different widget deletes the old one and clears the current page if
    // it was the one shown.
    if (auto it = m_pages.find(id); it != m_pages.end() && it->second != page) {
        delete it->second;
        if (m_current == id) {
            m_current.reset();
        }
    }
    page->setParent(this);
    page->hide();
    m_pages[id] = page;
}

QWidget* CParceloView::GetPage(PageId id) const {
    const auto it = m_pages.find(id);
    return it == m_pages.end() ? nullptr : it->second;
}

void CParceloView::HideAllPages() {
    for (auto& [id, page] : m_pages) {
        page->hide();
    }
    m_current.reset();
}

bool CParceloView::ShowPage(PageId id) {
    QWidget* page = GetPage(id);
    if (!page) {
        return false;
    }
    page->setGeometry(rect());
    page->show();
    page->raise();
    m_current = id;
    return true;
}

void CParceloView::DestroyPages() {
    for (auto& [id, page] : m_pages) {
        delete page;
    }
    m_pages.clear();
    m_current.reset();
}

void CParceloView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_current) {
        if (QWidget* page = GetPage(*m_current)) {
            page->setGeometry(rect());
        }
    }
}
