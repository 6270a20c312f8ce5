#include "QuickRoutePreStep.h"

#include "LegDistanceCalculator.h"

QuickRoutePreStep::QuickRoutePreStep(IFRoadDistances& distances, LegDistanceCalculator& cache,
                                     CentresOf centresOf, Post post, std::chrono::milliseconds wait)
    : m_distances(distances), m_cache(cache), m_centresOf(std::move(centresOf)), m_post(std::move(post)),
      m_wait(wait) {
    m_distances.SetAnswerHandler([this](int32_t requestNo, double metres) { OnAnswer(requestNo, metres); });
}

QuickRoutePreStep::~QuickRoutePreStep() {
    m_distances.SetAnswerHandler({});
    Stop();
}

int32_t QuickRoutePreStep::NextRequestNo() {
    if (m_counter > kMaxRequestNo) {
        m_counter = 0;
    }
    return ++m_counter;
}

void QuickRoutePreStep::Start(const PathPoint& sender, const PathPoint& receiver,
                              std::function<void(bool)> done) {
    {
        std::lock_guard lock(m_mutex);
        if (m_running) {
            done(false);
            return;
        }
    }
    JoinWorker(); // a finished worker not joined yet

    // The pairs whose legs routes may have: the two ends, and each customer end with its serving centres.
    std::vector<Target> targets;
    auto add = [&](const PathPoint& a, const PathPoint& b) {
        if (a.HasCoordinates() && b.HasCoordinates() && (a.lon != b.lon || a.lat != b.lat)) {
            targets.push_back({a.lon, a.lat, b.lon, b.lat});
        }
    };
    add(sender, receiver);
    if (sender.IsCustomer()) {
        for (const PathPoint& centre : m_centresOf(sender)) {
            add(sender, centre);
        }
    }
    if (receiver.IsCustomer()) {
        for (const PathPoint& centre : m_centresOf(receiver)) {
            add(centre, receiver);
        }
    }
    std::erase_if(targets, [this](const Target& t) {
        double km = 0;
        return m_cache.Cached(t.x1, t.y1, t.x2, t.y2, km) || m_cache.Cached(t.x2, t.y2, t.x1, t.y1, km);
    });
    // Sent from here, the link's thread; only a step with requests out starts the worker to wait.
    std::lock_guard lock(m_mutex);
    for (Target& t : targets) {
        const int32_t number = NextRequestNo();
        m_pending.push_back({number, t.x1, t.y1, t.x2, t.y2, &t.km});
    }
    for (Pending& p : m_pending) {
        if (!m_distances.RequestDistance(p.requestNo, p.x1, p.y1, p.x2, p.y2)) {
            p.target = nullptr;
            p.requestNo = 0;
        }
    }
    std::erase_if(m_pending, [](const Pending& p) { return p.requestNo == 0; });
    if (m_pending.empty()) {
        done(true);
        return;
    }
    m_running = true;
    m_stop = false;
    // Moving the vector keeps its elements where they are, so the pending targets stay valid.
    m_worker = std::thread(&QuickRoutePreStep::Work, this, std::move(targets), std::move(done));
}

void QuickRoutePreStep::Work(std::vector<Target> targets, std::function<void(bool)> done) {
    bool stopped = false;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, m_wait, [this] { return m_stop || m_pending.empty(); });
        stopped = m_stop;
        // What is left was not answered in time; a late answer then finds no request.
        m_pending.clear();
    }
    if (!stopped) {
        for (const Target& t : targets) {
            if (t.km > 0) {
                m_cache.Remember(t.x1, t.y1, t.x2, t.y2, t.km);
            }
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    if (!stopped) {
        m_post([done = std::move(done)] { done(true); });
    }
}

void QuickRoutePreStep::OnAnswer(int32_t requestNo, double metres) {
    std::lock_guard lock(m_mutex);
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [requestNo](const Pending& p) { return p.requestNo == requestNo; });
    if (it == m_pending.end()) {
        return;
    }
    if (it->target && metres != 0) {
        *it->target = metres / 1000.0;
    }
    m_pending.erase(it);
    m_changed.notify_all();
}

void QuickRoutePreStep::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    // The worker wakes at once; 100 ms is what it is given before the join waits for it in full (a thread
    // cannot be cut off safely here, and it only waits on the list).
    for (int i = 0; i < 10 && Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    JoinWorker();
}

void QuickRoutePreStep::JoinWorker() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

bool QuickRoutePreStep::Running() const {
    std::lock_guard lock(m_mutex);
    return m_running;
}

std::size_t QuickRoutePreStep::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

int32_t QuickRoutePreStep::LastRequestNo() const {
    std::lock_guard lock(m_mutex);
    return m_counter;
}

void QuickRoutePreStep::SetLastRequestNo(int32_t number) {
    std::lock_guard lock(m_mutex);
    m_counter = number;
}
