#pragma once

#include "IFMessenger.h"

// Says nothing and answers every question with Ok: a benchmark has nobody to tell.
// Thread use: the UI thread.
class SilentMessenger : public IFMessenger {
public:
    void Notice(NoticeKind, const QString&, const QString&, const QString&, const QString&) override {}
    MessageAnswer Message(const QString&, MessageButtons, const QString&) override {
        return MessageAnswer::Ok;
    }
};
