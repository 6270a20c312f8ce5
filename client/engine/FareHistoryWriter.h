#pragma once

#include "TransPath.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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
// request made while that many are pending is dropped. A failed write is ignored. Workers touch only the
// writer's own shared state and their private session, so Shutdown can leave a stuck one behind. The
// destructor waits for every worker unless Shutdown already ran.
// Thread use: any thread.
class FareHistoryWriter {
public:
    explicit FareHistoryWriter(const SessionFactory& factory, size_t maxPending = 10);
    ~FareHistoryWriter();
    FareHistoryWriter(const FareHistoryWriter&) = delete;
    FareHistoryWriter& operator=(const FareHistoryWriter&) = delete;

    // Starts the write; false when it was dropped (too many pending, or after Shutdown).
    bool Submit(FareHistoryEntry entry);
    // Submits the base fare of every local delivery leg of the route for the customer, except a company's
    // contract fare (it would become other customers' price); returns how many were taken.
    size_t SubmitRoute(int32_t custId, const TransPath& route);
    // Blocks until no write is pending.
    void WaitIdle();
    // Takes no more writes and waits at most `limit` for the pending ones; true when none is left. Writes
    // still running then end by themselves later (a closing program does not hang on a stuck server).
    bool Shutdown(std::chrono::milliseconds limit);
    size_t Pending() const;
    size_t Written() const;
    size_t Dropped() const;

    // The statement of one write (for tests and tools).
    static std::string Statement(const FareHistoryEntry& entry);

private:
    struct State;
    static void Run(std::shared_ptr<State> state, FareHistoryEntry entry);

    std::shared_ptr<State> m_state;
};
