#pragma once

#include "DialogMessenger.h"

#include <QPointer>

// The real dialogs, over a parent that can be set after the messenger was handed out (the frame is made
// with the services that hold its messenger).
// User-interface thread only.
class FrameMessenger : public IFMessenger {
public:
    void SetParent(QWidget* parent) { m_parent = parent; }

    void Notice(NoticeKind kind, const QString& mainInstruction, const QString& content, const QString& title,
                const QString& footer) override {
        DialogMessenger(m_parent).Notice(kind, mainInstruction, content, title, footer);
    }
    MessageAnswer Message(const QString& text, MessageButtons buttons, const QString& title) override {
        return DialogMessenger(m_parent).Message(text, buttons, title);
    }

private:
    QPointer<QWidget> m_parent;
};
