#pragma once

#include <string>

// The operating-system services of the update steps besides files: commands and starting the client.
// Called from the worker thread, and from the dialog's thread when the login fails.
class IFUpdaterSystem {
public:
    virtual ~IFUpdaterSystem() = default;
    // Whether a program of this name is on the search path.
    virtual bool HasCommand(const std::string& name) = 0;
    // Runs a command line through the command processor and waits for it; returns its exit status.
    virtual int RunCommand(const std::string& commandLine) = 0;
    // Starts a program on its own (not waited for, outliving the updater); false when it cannot run.
    virtual bool StartProgram(const std::string& path) = 0;
};
