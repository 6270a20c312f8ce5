#pragma once

#include "IFMessenger.h"
#include "UserNotice.h"

// Shows a notice decided by the account rules through a window's messenger; nothing for an empty one.
// User-interface thread only.
inline void ShowUserNotice(IFMessenger& messenger, const UserNotice& notice) {
    NoticeKind kind = NoticeKind::Info;
    switch (notice.level) {
    case UserNotice::Level::None:
        return;
    case UserNotice::Level::Info:
        kind = NoticeKind::Info;
        break;
    case UserNotice::Level::Caution:
        kind = NoticeKind::Caution;
        break;
    case UserNotice::Level::Warning:
        kind = NoticeKind::Warning;
        break;
    }
    messenger.Notice(kind, QString::fromStdString(notice.mainInstruction),
                     QString::fromStdString(notice.content), QString::fromStdString(notice.title), {});
}
