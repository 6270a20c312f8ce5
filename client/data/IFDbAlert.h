#pragma once

#include <string>

// How the data layer's warnings reach the user. The shell shows them as warning dialogs; tests record them.
// Called on the thread that hit the condition; an implementation that shows a window must marshal it.
class IFDbAlert {
public:
    virtual ~IFDbAlert() = default;
    virtual void ShowDbWarning(const std::string& mainInstruction, const std::string& content,
                               const std::string& title) = 0;
};
