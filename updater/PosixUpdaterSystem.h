#pragma once

#include "IFUpdaterSystem.h"

// IFUpdaterSystem over POSIX: PATH search, /bin/sh, and a detached child in a session of its own.
// Threads: any.
class PosixUpdaterSystem : public IFUpdaterSystem {
public:
    bool HasCommand(const std::string& name) override;
    int RunCommand(const std::string& commandLine) override;
    bool StartProgram(const std::string& path) override;
};
