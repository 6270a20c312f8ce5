/*
 * Implements IFMessenger by running each dialog modally and returning once the user closes it.
 */
#include "DialogMessenger.h"

void DialogMessenger::Notice(NoticeKind kind, const QString& mainInstruction, const QString& content,
                             const QString& title, const QString& footer) {
    // Lives on the stack, only for the exec() call.
    NoticeDialog dialog(kind, mainInstruction, content, title, footer, m_parent);
    dialog.exec();
}

MessageAnswer DialogMessenger::Message(const QString& text, MessageButtons buttons, const QString& title) {
    return MessageBox::Show(m_parent, text, buttons, title);
}
