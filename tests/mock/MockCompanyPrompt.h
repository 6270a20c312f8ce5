#pragma once

#include "IFCompanyPrompt.h"

#include <deque>
#include <string>
#include <vector>

// Records what the company rules ask and tell, in order, and answers questions from a queue (Yes when
// the queue is empty). Each entry is "? question", "! message" or "i information".
class MockCompanyPrompt : public IFCompanyPrompt {
public:
    Answer Ask(const std::string& question, bool withCancel) override {
        said.push_back((withCancel ? "?3 " : "? ") + question);
        if (answers.empty()) {
            return Answer::Yes;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(const std::string& text) override { said.push_back("! " + text); }
    void Inform(const std::string& mainText) override { said.push_back("i " + mainText); }

    std::vector<std::string> said;
    std::deque<Answer> answers;
};
