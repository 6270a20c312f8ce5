/*
 * Runs the referral point computation, both directly and on a worker thread. RunPointCalculation
 * does the database work on a session it is given, writes its results into a vector and reports
 * through the listener and an optional publish callback. ACPointCalculator opens a private session
 * on a worker, runs the computation there and copies each published change into a State that the
 * worker shares by pointer, under the State's mutex. Start must not overlap a running worker, and
 * Stop only sets an atomic flag that is checked between members. Wait and the destructor rely on
 * the running flag and condition variable, which the worker clears last.
 */
#include "ACPointCalculator.h"

#include "PointStatements.h"

void RunPointCalculation(DBSession& common, const PointCalcInput& input, std::vector<ReferralLink>& links,
                         const std::atomic<int32_t>& stop, IFPointCalcListener& listener,
                         const std::function<void(const std::vector<ReferralLink>&, int32_t)>& publish) {
    // The list is emptied before loading and again on failure, so a failed load never leaves a
    // partial list behind.
    links.clear();
    {
        DbUnitOfWork unit(common, false);
        if (!unit || !PointStatements::CustLinks(common, input.custId, links)) {
            links.clear();
            listener.OnFailed();
            return;
        }
    }
    // The whole list is published once, with -1, so the shared copy holds every member before the
    // per-member updates index it by position.
    if (publish) {
        publish(links, -1);
    }
    const auto total = static_cast<int32_t>(links.size());
    for (int32_t i = 0; i < total; ++i) {
        if (stop.load() != 0) {
            return;
        }
        ReferralLink& link = links[static_cast<size_t>(i)];
        MemberCosts costs;
        bool ok = true;
        {
            DbUnitOfWork unit(common, false);
            ok = static_cast<bool>(unit);
            // The cost procedures for categories 1 to 4 all run in one unit of work; the first
            // failure ends the loop and the whole computation.
            for (int k = 0; ok && k < 4; ++k) {
                ok = PointStatements::MemberCost(common, k + 1, input.start, input.end, link.CCustID,
                                                 costs.cost[static_cast<size_t>(k)],
                                                 costs.count[static_cast<size_t>(k)]);
            }
        }
        if (!ok) {
            listener.OnFailed();
            return;
        }
        // Adding through uint32_t wraps instead of overflowing a signed value; for example,
        // 2147483647 plus 1 gives -2147483648.
        link.deliveryCount = static_cast<int32_t>(static_cast<uint32_t>(link.deliveryCount) +
                                                  static_cast<uint32_t>(costs.TotalCount()));
        link.points = static_cast<int32_t>(
            static_cast<uint32_t>(link.points) +
            static_cast<uint32_t>(MemberPoints(link.Level, costs, input.ownRates, input.levelRates)));
        if (publish) {
            publish(links, i);
        }
        listener.OnProgress(i + 1, total);
        std::this_thread::yield();
    }
    listener.OnFinished();
}

ACPointCalculator::ACPointCalculator(SessionFactory factory, std::shared_ptr<IFPointCalcListener> listener)
    : m_factory(std::move(factory)), m_listener(std::move(listener)), m_state(std::make_shared<State>()) {}

ACPointCalculator::~ACPointCalculator() {
    Stop();
    if (m_thread.joinable()) {
        // The worker ends after the member it is on; when that takes long it finishes on its own, holding
        // its own share of the state, the listener and the session.
        if (Wait(std::chrono::milliseconds(0))) {
            return;
        }
        m_thread.detach();
    }
}

bool ACPointCalculator::Start(PointCalcInput input) {
    if (IsRunning()) {
        return false;
    }
    // A worker that has ended but was never joined is joined here, because assigning to a joinable
    // std::thread would call std::terminate.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    {
        std::lock_guard lock(m_state->mutex);
        m_state->links.clear();
        m_state->running = true;
    }
    m_state->stop.store(0);
    m_thread = std::thread(
        [state = m_state, factory = m_factory, listener = m_listener, input = std::move(input)]() mutable {
            {
                // The worker opens its session from its own copy of the factory and holds only
                // shared pointers, so it never touches the calculator object.
                std::unique_ptr<DBSession> session = factory.OpenPrivate(Catalog::KCommon);
                if (!session) {
                    listener->OnFailed();
                } else {
                    std::vector<ReferralLink> links;
                    RunPointCalculation(*session, input, links, state->stop, *listener,
                                        [&state](const std::vector<ReferralLink>& now, int32_t changed) {
                                            std::lock_guard lock(state->mutex);
                                            if (changed < 0) {
                                                state->links = now;
                                            } else {
                                                // changed indexes the copy made at -1, and only the
                                                // two fields the loop changes are copied across.
                                                const auto i = static_cast<size_t>(changed);
                                                state->links[i].deliveryCount = now[i].deliveryCount;
                                                state->links[i].points = now[i].points;
                                            }
                                        });
                    session->Close();
                }
            }
            // running is cleared and waiters are woken after the session's scope has ended, so
            // when Wait returns true the session is already closed.
            std::lock_guard lock(state->mutex);
            state->running = false;
            state->ended.notify_all();
        });
    return true;
}

void ACPointCalculator::Stop() {
    m_state->stop.store(1);
}

bool ACPointCalculator::Wait(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(m_state->mutex);
        // The predicate tests running, so the call returns at once when the worker has already
        // ended or was never started; a zero timeout only polls.
        if (!m_state->ended.wait_for(lock, timeout, [this] { return !m_state->running; })) {
            return false;
        }
    }
    // The join happens after the lock is released, so the worker can finish its last locked step
    // and exit.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return true;
}

bool ACPointCalculator::IsRunning() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->running;
}

std::vector<ReferralLink> ACPointCalculator::Links() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->links;
}
