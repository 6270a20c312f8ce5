/*
 * Each warning is appended under the mutex, and Warnings returns a copy, so a test can read while
 * other threads still report.
 */
#pragma once

#include "IFDbAlert.h"

#include <mutex>
#include <string>
#include <vector>

// Records the data layer's warnings instead of showing them.
class MockDbAlert : public IFDbAlert {
public:
    struct Warning {
        std::string mainInstruction, content, title;
    };

    void ShowDbWarning(const std::string& mainInstruction, const std::string& content,
                       const std::string& title) override {
        // Guards the vector against warnings arriving from several threads at once.
        std::lock_guard guard(m_mutex);
        m_warnings.push_back({mainInstruction, content, title});
    }
    std::vector<Warning> Warnings() const {
        std::lock_guard guard(m_mutex);
        return m_warnings;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Warning> m_warnings;
};
