#pragma once

#include <string>

// What the update steps show: the progress bar, the status line, message boxes and the dialog's end.
// The worker thread calls it; an implementation over widgets forwards to its own thread.
class IFUpdaterView {
public:
    virtual ~IFUpdaterView() = default;
    virtual void SetProgressRange(int lower, int upper) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    // A modal message box; returns when the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // Ends the dialog (the application's exit command).
    virtual void CloseDialog() = 0;
};
