#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IFDbAlert;
class ReferenceData;
class ServerClock;
class SharedSessions;

// The start-up load in its fixed order. Each step either succeeds or ends the load: later steps are not
// run and their data stays unloaded.
enum class StartupStep {
    Database,          // the embedded demo database made on first start (only when asked to)
    Sessions,          // the two shared sessions
    Clock,             // the server clock's offset
    Configuration,     // the transit time configuration
    Centres,           // centres with their run times, the KTX and BUS lists
    Provinces,         // the province list
    CalendarAndTables, // holidays, goods, the three timetables
    CostTables,        // fare tables and their configuration values
    CarTypes,          // vehicle types
};

const char* StartupStepName(StartupStep step);

struct StartupStepResult {
    StartupStep step = StartupStep::Sessions;
    bool ok = false;
    std::string error;
    double milliseconds = 0.0;
};

// Runs the start-up load: opens the shared sessions, takes the server clock's offset (the computer's
// clock is never set) and loads the reference data step by step.
// Thread use: Run() on one thread (the loader thread); Results() once it has finished.
class StartupLoader {
public:
    // Makes the database when it is not there yet (the embedded default); false with a reason.
    using PrepareDatabase = std::function<bool(std::string& error)>;
    // Takes the server clock's offset; false when the server's time cannot be read.
    using SynchroniseClock = std::function<bool()>;

    // Without `synchronise` the clock reads the server's time on a private session of the sessions'
    // factory.
    StartupLoader(SharedSessions& sessions, ServerClock& clock, ReferenceData& reference, IFDbAlert* alert,
                  PrepareDatabase prepare = {}, SynchroniseClock synchronise = {});

    // 0 when every step succeeded, -1 at the first failure.
    int Run();

    const std::vector<StartupStepResult>& Results() const { return m_results; }
    // The failed step's result, or nullptr.
    const StartupStepResult* Failure() const;
    double TotalMilliseconds() const;

    // The warning when the server's time cannot be read.
    static constexpr const char* kClockWarningMain = "시스템 시간을 변경 실패";
    static constexpr const char* kClockWarningContent =
        "데이타 베이스와 시간을 동기화하는데 실패하였습니다.현재 윈도우 로그인한 계정이 관리자일때만 "
        "가능합니다.관리자로 로그인한 후, 프로그램을 재시작해주십시오";

private:
    bool Step(StartupStep step, const std::function<bool(std::string&)>& body);

    SharedSessions& m_sessions;
    ServerClock& m_clock;
    ReferenceData& m_reference;
    IFDbAlert* m_alert;
    PrepareDatabase m_prepare;
    SynchroniseClock m_synchronise;
    std::vector<StartupStepResult> m_results;
};

// The loader thread: runs a StartupLoader once. The owner waits for it with Join() before it releases
// what the loader uses; the destructor joins too.
// Thread use: Start/Join/IsFinished from the owning thread; `finished` is called on the loader thread.
class StartupLoaderThread {
public:
    StartupLoaderThread() = default;
    ~StartupLoaderThread() { Join(); }
    StartupLoaderThread(const StartupLoaderThread&) = delete;
    StartupLoaderThread& operator=(const StartupLoaderThread&) = delete;

    // False when the thread cannot be started.
    bool Start(StartupLoader& loader, std::function<void(int result)> finished = {});
    void Join();
    bool IsStarted() const { return m_thread.joinable(); }
    bool IsFinished() const { return m_finished.load(); }
    int Result() const { return m_result.load(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_result{-1};
};
