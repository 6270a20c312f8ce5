/*
 * Every call is recorded under one mutex, so the worker can write while the test reads copies.
 * Positions, statuses and messages keep their order of arrival, and only the last progress range
 * is kept.
 */
#pragma once

#include "IFUpdaterView.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Records what the update shows: progress positions and status texts in order, messages, closes.
class MockUpdaterView : public IFUpdaterView {
public:
    void SetProgressRange(int lower, int upper) override {
        std::lock_guard lock(m_mutex);
        m_range = {lower, upper};
    }
    void SetProgress(int position) override {
        std::lock_guard lock(m_mutex);
        m_positions.push_back(position);
    }
    void SetStatus(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_statuses.push_back(text);
    }
    void ShowMessage(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(text);
    }
    void CloseDialog() override {
        std::lock_guard lock(m_mutex);
        ++m_closes;
    }

    std::pair<int, int> Range() const {
        std::lock_guard lock(m_mutex);
        return m_range;
    }
    std::vector<int> Positions() const {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }
    std::vector<std::string> Statuses() const {
        std::lock_guard lock(m_mutex);
        return m_statuses;
    }
    std::vector<std::string> Messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    int Closes() const {
        std::lock_guard lock(m_mutex);
        return m_closes;
    }

private:
    mutable std::mutex m_mutex;
    // -1, -1 means SetProgressRange was never called.
    std::pair<int, int> m_range{-1, -1};
    std::vector<int> m_positions;
    std::vector<std::string> m_statuses;
    std::vector<std::string> m_messages;
    // Counts each CloseDialog call, so a second close shows as 2.
    int m_closes = 0;
};
