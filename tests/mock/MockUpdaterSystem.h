/*
 * HasCommand logs every name asked and reports only "regsvr32" as present, and only when
 * constructed with true, the default. RunCommand records the line and reports exit code 0 without
 * running it. StartProgram records the path and then really starts the program through the POSIX
 * base class.
 */
#pragma once

#include "PosixUpdaterSystem.h"

#include <mutex>
#include <string>
#include <vector>

// Records the commands the update runs instead of running them, and whether a registration tool is
// "installed"; programs are really started (the tests' stand-in client).
class MockUpdaterSystem : public PosixUpdaterSystem {
public:
    explicit MockUpdaterSystem(bool hasRegsvr32 = true) : m_hasRegsvr32(hasRegsvr32) {}

    bool HasCommand(const std::string& name) override {
        std::lock_guard lock(m_mutex);
        m_asked.push_back(name);
        return name == "regsvr32" && m_hasRegsvr32;
    }
    int RunCommand(const std::string& commandLine) override {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(commandLine);
        return 0;
    }
    bool StartProgram(const std::string& path) override {
        {
            std::lock_guard lock(m_mutex);
            m_started.push_back(path);
        }
        return PosixUpdaterSystem::StartProgram(path);
    }

    std::vector<std::string> Commands() const {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }
    std::vector<std::string> Started() const {
        std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    mutable std::mutex m_mutex;
    bool m_hasRegsvr32;
    std::vector<std::string> m_asked;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_started;
};
