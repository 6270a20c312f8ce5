/*
 * Declares the IFMessenger that opens real dialogs. The parent is held in a QPointer, so if that
 * widget is destroyed first, dialogs open with a null parent rather than a dangling one.
 */
#pragma once

#include "IFMessenger.h"

#include <QPointer>
#include <QWidget>

// Shows the real dialogs, modal to `parent`. User-interface thread only.
class DialogMessenger : public IFMessenger {
public:
    explicit DialogMessenger(QWidget* parent = nullptr) : m_parent(parent) {}
    void Notice(NoticeKind kind, const QString& mainInstruction, const QString& content, const QString& title,
                const QString& footer) override;
    MessageAnswer Message(const QString& text, MessageButtons buttons, const QString& title) override;

private:
    QPointer<QWidget> m_parent;
};
