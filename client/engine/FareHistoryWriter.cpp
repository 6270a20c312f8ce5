#include "FareHistoryWriter.h"

#include "DBRecordSet.h"
#include "EngineTypes.h"
#include "SessionFactory.h"
#include "SqlQuote.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// What the writer and its workers share; a worker keeps it alive for as long as it runs. The workers
// open their sessions through a copy of the factory without the alert: a failed write is ignored.
struct FareHistoryWriter::State {
    explicit State(const SessionFactory& factory, size_t maxPending)
        : factory(factory.Location()), maxPending(maxPending) {}

    const SessionFactory factory;
    const size_t maxPending;
    std::mutex mutex;
    std::condition_variable changed;
    size_t pending = 0;
    size_t written = 0;
    size_t dropped = 0;
    bool closed = false;
};

FareHistoryWriter::FareHistoryWriter(const SessionFactory& factory, size_t maxPending)
    : m_state(std::make_shared<State>(factory, maxPending)) {}

FareHistoryWriter::~FareHistoryWriter() {
    std::unique_lock lock(m_state->mutex);
    if (!m_state->closed) {
        m_state->closed = true;
        m_state->changed.wait(lock, [&] { return m_state->pending == 0; });
    }
}

bool FareHistoryWriter::Shutdown(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_state->mutex);
    m_state->closed = true;
    return m_state->changed.wait_for(lock, limit, [&] { return m_state->pending == 0; });
}

std::string FareHistoryWriter::Statement(const FareHistoryEntry& e) {
    return SqlFormat("EXEC SetCustQHistoryBaseCost %d, %s, %s, %d, %d, %d, %d",
                     {e.custId, Trimmed(e.fromDongCode), Trimmed(e.toDongCode), e.fromCode, e.toCode,
                      e.vehicleType, e.baseCost});
}

bool FareHistoryWriter::Submit(FareHistoryEntry entry) {
    std::lock_guard lock(m_state->mutex);
    if (m_state->closed || m_state->pending >= m_state->maxPending) {
        ++m_state->dropped;
        return false;
    }
    try {
        // Detached: the worker holds the state it reports to, and the pending count says when it is done.
        std::thread(&FareHistoryWriter::Run, m_state, std::move(entry)).detach();
    } catch (...) { // no thread could be started: the write is dropped
        ++m_state->dropped;
        return false;
    }
    ++m_state->pending;
    return true;
}

size_t FareHistoryWriter::SubmitRoute(int32_t custId, const TransPath& route) {
    size_t taken = 0;
    for (const PathLeg& leg : route.Legs()) {
        // The history step asks for anyone's last fare (customer 0), so whatever is recorded here becomes
        // every customer's price: a company's contract fare is its own and is never recorded.
        if (!IsLocalDeliveryLeg(leg) || leg.isContractFare) {
            continue;
        }
        FareHistoryEntry e;
        e.custId = custId;
        e.fromDongCode = leg.from.dongCode;
        e.toDongCode = leg.to.dongCode;
        e.fromCode = CodeNumber(leg.from.code);
        e.toCode = CodeNumber(leg.to.code);
        e.vehicleType = leg.vehicleType;
        e.baseCost = leg.baseCost;
        taken += Submit(std::move(e)) ? 1 : 0;
    }
    return taken;
}

void FareHistoryWriter::Run(std::shared_ptr<State> state, FareHistoryEntry entry) {
    bool written = false;
    if (auto session = state->factory.OpenPrivate(Catalog::KCommon)) {
        DbUnitOfWork unit(*session, true);
        if (unit) {
            DBRecordSet rs;
            written = rs.Open(session.get(), Statement(entry));
            rs.Close();
            written = unit.Finish(written);
        }
    }
    std::lock_guard lock(state->mutex);
    --state->pending;
    if (written) {
        ++state->written;
    }
    state->changed.notify_all();
}

void FareHistoryWriter::WaitIdle() {
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [&] { return m_state->pending == 0; });
}

size_t FareHistoryWriter::Pending() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->pending;
}

size_t FareHistoryWriter::Written() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->written;
}

size_t FareHistoryWriter::Dropped() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->dropped;
}
