#pragma once

#include "FareHistoryWriter.h"
#include "FrameNotices.h"
#include "FrameServices.h"
#include "IFPageFrame.h"
#include "IFRoadDistances.h"
#include "MockRiderNotifier.h"
#include "SessionFactory.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

// The frame as a page sees it, for window tests without a main frame: it records notices and page
// commands, holds the kept windows a test registers, records rider notices, asks for no road distance,
// and keeps the frame's teardown order (registered workers joined, then kept windows destroyed, then the
// fare-history writer). User-interface thread only.
class MockPageFrame : public IFPageFrame {
public:
    explicit MockPageFrame(FrameServices& services)
        : services(services), fareHistory(services.sessions.Factory()) {}
    ~MockPageFrame() override {
        for (auto& join : joins) {
            join();
        }
        for (auto& [id, window] : kept) {
            delete window.data();
        }
    }

    FrameServices& Services() override { return services; }
    void ShowNotice(const FrameNotice& notice) override { notices.push_back(notice); }
    bool ShowPage(int command) override {
        commands.push_back(command);
        return showPageAnswer;
    }
    QWidget* KeptWindow(KeptWindowId id) override {
        const auto it = kept.find(id);
        return it == kept.end() ? nullptr : it->second.data();
    }
    IFRiderNotifier& Riders() override { return riders; }
    IFRoadDistances& RoadDistances() override { return distances; }
    FareHistoryWriter& FareHistory() override { return fareHistory; }
    void JoinBeforeTeardown(std::function<void()> join) override { joins.push_back(std::move(join)); }

    FrameServices& services;
    FareHistoryWriter fareHistory;
    std::vector<FrameNotice> notices;
    std::vector<int> commands;
    bool showPageAnswer = true;
    std::map<KeptWindowId, QPointer<QWidget>> kept; // owned: destroyed with the mock
    MockRiderNotifier riders;
    NullRoadDistances distances;
    std::vector<std::function<void()>> joins;
};
