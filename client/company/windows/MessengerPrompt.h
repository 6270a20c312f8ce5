/*
 * Adapts the company rules' prompt interface to the messenger. A question becomes a Yes/No box, or
 * a Yes/No/Cancel box when cancelling is allowed. Plain text becomes an OK box, and main text
 * becomes the information dialog.
 */
#pragma once

#include "IFCompanyPrompt.h"
#include "IFMessenger.h"

// The company rules' questions and messages as the window's message boxes and information dialog.
// User-interface thread only.
class MessengerPrompt : public IFCompanyPrompt {
public:
    explicit MessengerPrompt(IFMessenger& messenger) : m_messenger(messenger) {}

    Answer Ask(const std::string& question, bool withCancel) override {
        const MessageAnswer answer =
            m_messenger.Message(QString::fromStdString(question),
                                withCancel ? MessageButtons::YesNoCancel : MessageButtons::YesNo, {});
        switch (answer) {
        case MessageAnswer::Yes:
            return Answer::Yes;
        case MessageAnswer::No:
            return Answer::No;
        // Any other answer becomes Cancel when cancelling was offered and No otherwise, so a
        // Yes/No question never answers Cancel.
        default:
            return withCancel ? Answer::Cancel : Answer::No;
        }
    }
    void Tell(const std::string& text) override { m_messenger.Ok(QString::fromStdString(text)); }
    void Inform(const std::string& mainText) override {
        m_messenger.Info(QString::fromStdString(mainText), {});
    }

private:
    IFMessenger& m_messenger;
};
