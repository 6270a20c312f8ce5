#include "FareHistoryWriter.h"

#include "DBRecordSet.h"
#include "EngineTypes.h"
#include "SessionFactory.h"
#include "SqlQuote.h"

FareHistoryWriter::FareHistoryWriter(const SessionFactory& factory, size_t maxPending)
    : m_factory(factory), m_maxPending(maxPending) {}

FareHistoryWriter::~FareHistoryWriter() {
    std::list<Worker> workers;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_pending == 0; });
        workers.swap(m_workers);
    }
    for (Worker& w : workers) {
        if (w.thread.joinable()) {
            w.thread.join();
        }
    }
}

std::string FareHistoryWriter::Statement(const FareHistoryEntry& e) {
    return SqlFormat("EXEC SetCustQHistoryBaseCost %d, %s, %s, %d, %d, %d, %d",
                     {e.custId, Trimmed(e.fromDongCode), Trimmed(e.toDongCode), e.fromCode, e.toCode,
                      e.vehicleType, e.baseCost});
}

bool FareHistoryWriter::Submit(FareHistoryEntry entry) {
    std::lock_guard lock(m_mutex);
    ReapFinished();
    if (m_pending >= m_maxPending) {
        ++m_dropped;
        return false;
    }
    ++m_pending;
    Worker& worker = m_workers.emplace_back();
    try {
        worker.thread = std::thread(&FareHistoryWriter::Run, this, std::move(entry), &worker);
    } catch (...) { // no thread could be started: the write is dropped
        m_workers.pop_back();
        --m_pending;
        ++m_dropped;
        return false;
    }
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

void FareHistoryWriter::Run(FareHistoryEntry entry, Worker* self) {
    bool written = false;
    if (auto session = m_factory.OpenPrivate(Catalog::KCommon)) {
        DbUnitOfWork unit(*session, true);
        if (unit) {
            DBRecordSet rs;
            written = rs.Open(session.get(), Statement(entry));
            rs.Close();
            unit.Finish(written);
        }
    }
    std::lock_guard lock(m_mutex);
    self->done = true;
    --m_pending;
    if (written) {
        ++m_written;
    }
    m_changed.notify_all();
}

void FareHistoryWriter::ReapFinished() {
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->done) {
            it->thread.join(); // the worker has left its last locked section; joining is quick
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void FareHistoryWriter::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_pending == 0; });
}

size_t FareHistoryWriter::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_pending;
}

size_t FareHistoryWriter::Written() const {
    std::lock_guard lock(m_mutex);
    return m_written;
}

size_t FareHistoryWriter::Dropped() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}
