/*
 * Runs the start-up steps in their fixed order and records a timed result for each step it
 * attempts. Step wraps each body, times it and appends its result. Run chains the steps with && so
 * that the first failure ends the load, and Failure and TotalMilliseconds read the recorded
 * results afterwards. StartupLoaderThread drives one run, storing its result in atomics before it
 * calls the finished callback on the loader thread.
 */
#include "StartupLoader.h"

#include "IFDbAlert.h"
#include "ReferenceData.h"
#include "ServerClock.h"
#include "SessionFactory.h"

#include <chrono>
#include <system_error>

const char* StartupStepName(StartupStep step) {
    switch (step) {
    case StartupStep::Database:
        return "database";
    case StartupStep::Sessions:
        return "sessions";
    case StartupStep::Clock:
        return "clock";
    case StartupStep::Configuration:
        return "configuration";
    case StartupStep::Centres:
        return "centres";
    case StartupStep::Provinces:
        return "provinces";
    case StartupStep::CalendarAndTables:
        return "calendar and timetables";
    case StartupStep::CostTables:
        return "fare tables";
    case StartupStep::CarTypes:
        return "car types";
    }
    return "?";
}

StartupLoader::StartupLoader(SharedSessions& sessions, ServerClock& clock, ReferenceData& reference,
                             IFDbAlert* alert, PrepareDatabase prepare, SynchroniseClock synchronise)
    : m_sessions(sessions), m_clock(clock), m_reference(reference), m_alert(alert),
      m_prepare(std::move(prepare)), m_synchronise(std::move(synchronise)) {
    // The default captures this, so the loader must outlive every call of m_synchronise.
    if (!m_synchronise) {
        m_synchronise = [this] { return m_clock.Synchronise(m_sessions.Factory()); };
    }
}

bool StartupLoader::Step(StartupStep step, const std::function<bool(std::string&)>& body) {
    const auto start = std::chrono::steady_clock::now();
    StartupStepResult result;
    result.step = step;
    // The time is recorded even when the body fails, and the result is stored before the return
    // value is read from it.
    result.ok = body(result.error);
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    m_results.push_back(std::move(result));
    return m_results.back().ok;
}

int StartupLoader::Run() {
    // Cleared first so that a second Run reports only its own steps.
    m_results.clear();
    // One load for every reference step: its sessions stay open between them and its reads go ahead.
    ReferenceLoad load(m_reference);
    // Each call makes a step body bound to the shared load. The bodies hold load by reference and
    // are only used inside this Run.
    auto reference = [&load](ReferenceLoadStep step) {
        return [&load, step](std::string& error) { return load.Step(step, &error); };
    };
    const bool ok =
        (!m_prepare || Step(StartupStep::Database, m_prepare)) &&
        Step(StartupStep::Sessions, [this](std::string& error) { return m_sessions.Open(&error); }) &&
        Step(StartupStep::Clock,
             [this](std::string& error) {
                 if (m_synchronise()) {
                     return true;
                 }
                 error = "the server's time cannot be read";
                 if (m_alert) {
                     m_alert->ShowDbWarning(kClockWarningMain, kClockWarningContent, {});
                 }
                 return false;
             }) &&
        Step(StartupStep::Configuration, reference(ReferenceLoadStep::Configuration)) &&
        Step(StartupStep::Centres, reference(ReferenceLoadStep::Centres)) &&
        Step(StartupStep::Provinces, reference(ReferenceLoadStep::Provinces)) &&
        Step(StartupStep::CalendarAndTables, reference(ReferenceLoadStep::CalendarAndTables)) &&
        // The signed-in user's record and the other holders are owned by the application already.
        Step(StartupStep::CostTables, reference(ReferenceLoadStep::CostTables)) &&
        Step(StartupStep::CarTypes, reference(ReferenceLoadStep::CarTypes));
    return ok ? 0 : -1;
}

// Run stops at the first failure, so a failing result, when there is one, is the last one
// recorded.
const StartupStepResult* StartupLoader::Failure() const {
    for (const StartupStepResult& result : m_results) {
        if (!result.ok) {
            return &result;
        }
    }
    return nullptr;
}

double StartupLoader::TotalMilliseconds() const {
    double total = 0.0;
    for (const StartupStepResult& result : m_results) {
        total += result.milliseconds;
    }
    return total;
}

bool StartupLoaderThread::Start(StartupLoader& loader, std::function<void(int)> finished) {
    // A thread that has finished but was not joined still counts, so Join must come before a
    // second Start.
    if (m_thread.joinable()) {
        return false;
    }
    m_finished = false;
    try {
        m_thread = std::thread([this, &loader, finished = std::move(finished)] {
            const int result = loader.Run();
            // The result is stored before m_finished, so a caller that sees IsFinished true reads
            // this run's result.
            m_result = result;
            m_finished = true;
            if (finished) {
                finished(result);
            }
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void StartupLoaderThread::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
