#pragma once

#include "IFMessenger.h"

#include <QString>

#include <deque>
#include <vector>

// Records what a window tells the user and answers its questions from a queue (Yes, then OK, when
// the queue is empty).
class MockMessenger : public IFMessenger {
public:
    struct Shown {
        bool notice = false;
        NoticeKind kind = NoticeKind::Info;
        MessageButtons buttons = MessageButtons::Ok;
        QString mainInstruction; // the text of a message box
        QString content;
        QString title;
        QString footer;
    };

    void Notice(NoticeKind kind, const QString& mainInstruction, const QString& content, const QString& title,
                const QString& footer) override {
        shown.push_back(Shown{true, kind, MessageButtons::Ok, mainInstruction, content, title, footer});
    }

    MessageAnswer Message(const QString& text, MessageButtons buttons, const QString& title) override {
        shown.push_back(Shown{false, NoticeKind::Info, buttons, text, {}, title, {}});
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }

    std::vector<Shown> shown;
    std::deque<MessageAnswer> answers;
};
