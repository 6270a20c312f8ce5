/*
 * Filters key presses on a search field. An unmodified Down or Page Down runs the optional
 * callback, focuses the first row if none is focused, then moves the keyboard focus into the list
 * view and consumes the key.
 */
#include "FinderKeys.h"

#include "ReportGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

FinderKeys::FinderKeys(QLineEdit* field, ReportGrid* list, std::function<void()> beforeList)
    : QObject(field), m_list(list), m_beforeList(std::move(beforeList)) {
    field->installEventFilter(this);
}

FinderKeys* FinderKeys::Bind(QLineEdit* field, ReportGrid* list, std::function<void()> beforeList) {
    return new FinderKeys(field, list, std::move(beforeList));
}

bool FinderKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_PageDown) ||
        key->modifiers() != Qt::NoModifier) {
        return false;
    }
    if (m_beforeList) {
        m_beforeList();
    }
    // Checked after the callback, which may have refilled the list.
    if (m_list->GetRowCount() > 0 && m_list->GetFocusedRow() < 0) {
        m_list->SetFocusedRow(0);
    }
    m_list->GetView()->setFocus(Qt::TabFocusReason);
    return true;
}
