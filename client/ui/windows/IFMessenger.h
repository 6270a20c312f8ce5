#pragma once

#include "MessageBox.h"
#include "NoticeDialog.h"

#include <QString>

// How a window tells the user something or asks a question, so that its tests can answer instead of
// a person. Windows take one in their constructor. User-interface thread only.
class IFMessenger {
public:
    virtual ~IFMessenger() = default;
    // InfoDialog, CautionDialog or WarningDialog; an empty title gives the kind's default.
    virtual void Notice(NoticeKind kind, const QString& mainInstruction, const QString& content,
                        const QString& title, const QString& footer) = 0;
    virtual MessageAnswer Message(const QString& text, MessageButtons buttons, const QString& title) = 0;

    void Info(const QString& mainInstruction, const QString& content) {
        Notice(NoticeKind::Info, mainInstruction, content, {}, {});
    }
    void Caution(const QString& mainInstruction, const QString& content) {
        Notice(NoticeKind::Caution, mainInstruction, content, {}, {});
    }
    void Warning(const QString& mainInstruction, const QString& content) {
        Notice(NoticeKind::Warning, mainInstruction, content, {}, {});
    }
    void Ok(const QString& text) { Message(text, MessageButtons::Ok, {}); }
    bool YesNo(const QString& text) { return Message(text, MessageButtons::YesNo, {}) == MessageAnswer::Yes; }
    MessageAnswer YesNoCancel(const QString& text) { return Message(text, MessageButtons::YesNoCancel, {}); }
};
