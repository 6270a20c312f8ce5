#pragma once

#include <string>

// How the company rules ask the user and tell him the outcome, so that every path runs without widgets.
// The windows answer through their message boxes and notice dialogs; tests answer from a script.
// Thread use: the thread that runs the rules (the user-interface thread).
class IFCompanyPrompt {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~IFCompanyPrompt() = default;
    // A Yes/No question, or Yes/No/Cancel with `withCancel`.
    virtual Answer Ask(const std::string& question, bool withCancel) = 0;
    // A plain message box.
    virtual void Tell(const std::string& text) = 0;
    // The information dialog with this main text.
    virtual void Inform(const std::string& mainText) = 0;
};
