#pragma once

#include "TransPath.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class SessionFactory;

// One quick-leg fare to remember as a customer's history.
struct FareHistoryEntry {
    int32_t custId = 0;
    std::string fromDongCode;
    std::string toDongCode;
    int32_t fromCode = 0; // 0 for a customer address
    int32_t toCode = 0;
    int32_t vehicleType = 1;
    int32_t baseCost = 0;
};

// Writes fare history in the background: each write runs on a worker thread of its own, in its own
// transaction on its own private session (common catalog). At most `maxPending` writes may be pending; a
// request made while that many are pending is dropped. A failed write is ignored. The destructor waits for
// every worker.
// Thread use: any thread.
class FareHistoryWriter {
public:
    explicit FareHistoryWriter(const SessionFactory& factory, size_t maxPending = 10);
    ~FareHistoryWriter();
    FareHistoryWriter(const FareHistoryWriter&) = delete;
    FareHistoryWriter& operator=(const FareHistoryWriter&) = delete;

    // Starts the write; false when it was dropped.
    bool Submit(FareHistoryEntry entry);
    // Submits the base fare of every local delivery leg of the route for the customer, except a company's
    // contract fare (it would become other customers' price); returns how many were taken.
    size_t SubmitRoute(int32_t custId, const TransPath& route);
    // Blocks until no write is pending.
    void WaitIdle();
    size_t Pending() const;
    size_t Written() const;
    size_t Dropped() const;

    // The statement of one write (for tests and tools).
    static std::string Statement(const FareHistoryEntry& entry);

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };
    void Run(FareHistoryEntry entry, Worker* self);
    void ReapFinished(); // joins finished workers; caller holds m_mutex

    const SessionFactory& m_factory;
    const size_t m_maxPending;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Worker> m_workers;
    size_t m_pending = 0;
    size_t m_written = 0;
    size_t m_dropped = 0;
};
