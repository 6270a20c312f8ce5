/*
 * Turns data-layer warnings into dialogs on the thread that owns this object. A call from that
 * thread presents the warning at once; a call from any other thread is posted and returns without
 * waiting. Presenting uses the injected presenter when one is set, else a warning dialog over the
 * active modal widget or the active window.
 */
#include "DbWarningAlert.h"

#include "NoticeDialog.h"

#include <QApplication>
#include <QThread>

DbWarningAlert::DbWarningAlert(Presenter presenter, QObject* parent)
    : QObject(parent), m_presenter(std::move(presenter)) {}

void DbWarningAlert::ShowDbWarning(const std::string& mainInstruction, const std::string& content,
                                   const std::string& title) {
    // The texts are converted first so that the posted lambda holds QString copies, not the
    // caller's strings.
    const QString main = QString::fromStdString(mainInstruction);
    const QString text = QString::fromStdString(content);
    const QString caption = QString::fromStdString(title);
    if (QThread::currentThread() == thread()) {
        Present(main, text, caption);
        return;
    }
    // Never wait here: the user-interface thread may itself be waiting for this worker.
    QMetaObject::invokeMethod(
        this, [this, main, text, caption] { Present(main, text, caption); }, Qt::QueuedConnection);
}

void DbWarningAlert::Present(const QString& mainInstruction, const QString& content, const QString& title) {
    if (m_presenter) {
        m_presenter(mainInstruction, content, title);
        return;
    }
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) {
        parent = QApplication::activeWindow();
    }
    WarningDialog::Show(parent, mainInstruction, content, title);
}
