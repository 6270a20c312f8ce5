// Order entry on the demo world, on SQLite and, when PARCELO_TEST_PG names a server, on PostgreSQL:
//   - RouteButton: the route button's work up to the route list the route choice window is filled from
//     (both pages copied into the order with their lot look-ups, routes generated, timed and priced);
//   - SubmitSteps: a submission of an order whose customers are known, from the payment on: times and fares
//     recomputed for the present moment, the server's time, the save with its invoice, the read back.
#include "CompanyRecord.h"
#include "CustomerLookup.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OrderEntry.h"
#include "OrderSubmission.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "ServerClock.h"
#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Answers as a person in a hurry would: a note is there, the payment is cash, the confirmation is given.
class QuickView final : public IFSubmissionView {
public:
    std::string NoteText() override { return "문 앞"; }
    Answer AskNote(const std::string&) override { return Answer::No; }
    void FocusNote() override {}
    void CopyPagesIntoOrder() override {}
    void ReloadPages() override {}
    void Caution(const std::string& main, const std::string& content) override {
        throw std::runtime_error(main + ": " + content);
    }
    std::optional<Payment> ChoosePayment(const OrderReceipt&, bool, bool) override {
        return Payment{PaymentMethod::CashPrepaid, ""};
    }
    void RouteChanged() override {}
    bool Confirm(const std::string&) override { return true; }
    void Message(const std::string&) override {}
    void Accepted(const std::string&) override {}
};

struct World {
    explicit World(TestEngine engine) : db(engine) {
        std::string error;
        if (!ServiceDatabase::Create(db.Location(), true, error)) {
            throw std::runtime_error(error);
        }
        sessions = std::make_unique<SharedSessions>(db.Factory());
        if (!sessions->Open(&error)) {
            throw std::runtime_error(error);
        }
        reference = std::make_unique<ReferenceData>(*sessions);
        if (!reference->Load(&error)) {
            throw std::runtime_error(error);
        }
        companies = std::make_unique<CompanyRecordCache>(*sessions);
        quoter = std::make_unique<RouteQuoter>(*reference, *companies);
        store = std::make_unique<ReceiptStore>(sessions->WorkSession(), sessions->CommonSession(), clock,
                                               reference->agents, nullptr, riders);
        customers = std::make_unique<CustomerLookup>(sessions->CommonSession(), clock);
        submission = std::make_unique<OrderSubmission>(
            *customers, *quoter, *store, clock, [this] { return ServerClock::QueryServerTime(db.Factory()); });
    }

    // Both sides typed and placed, as the pages hold them before the route button.
    OrderReceipt Entered() {
        OrderReceipt order;
        OrderEntry::ResetOrder(order);
        for (bool sender : {true, false}) {
            DongRecord dong;
            LookupSession work(sessions->WorkSession());
            DongLookup::LoadDong(work.Session(), sender ? "1168010500" : "2611010100", dong);
            OrderEntry::TakeNeighbourhood(order, sender, dong);
        }
        order.sender.name = "김민준";
        order.sender.mobilePhone = "01020251001";
        order.receiver.name = "박지호";
        order.receiver.mobilePhone = "01077778888";
        return order;
    }

    TestDatabase db;
    std::unique_ptr<SharedSessions> sessions;
    SystemClock clock;
    std::unique_ptr<ReferenceData> reference;
    std::unique_ptr<CompanyRecordCache> companies;
    std::unique_ptr<RouteQuoter> quoter;
    NullRiderNotifier riders;
    std::unique_ptr<ReceiptStore> store;
    std::unique_ptr<CustomerLookup> customers;
    std::unique_ptr<OrderSubmission> submission;
};

World& WorldOf(TestEngine engine) {
    static std::unique_ptr<World> worlds[2];
    auto& w = worlds[engine == TestEngine::SQLite ? 0 : 1];
    if (!w) {
        w = std::make_unique<World>(engine);
    }
    return *w;
}

void RouteButton(benchmark::State& state, TestEngine engine) {
    World& w = WorldOf(engine);
    OrderReceipt order = w.Entered();
    size_t routes = 0;
    for (auto _ : state) {
        for (OrderParty* side : {&order.sender, &order.receiver}) {
            OrderEntry::CopySideFields(*side, OrderEntry::FieldsOf(*side), *w.customers, w.sessions->WorkSession());
        }
        std::vector<TransPath> candidates =
            w.quoter->Quote(OrderEntry::RouteRequest(order, OrderEntry::kMotorbike, w.clock.Now()));
        routes = candidates.size();
        benchmark::DoNotOptimize(candidates);
    }
    state.counters["routes"] = static_cast<double>(routes);
}

void SubmitSteps(benchmark::State& state, TestEngine engine) {
    World& w = WorldOf(engine);
    OrderReceipt entered = w.Entered();
    // The customers are saved once, as the first submission would.
    w.customers->SaveSideCustomer(entered.sender, OrderEntry::EntryOf(entered.sender));
    w.customers->SaveSideCustomer(entered.receiver, OrderEntry::EntryOf(entered.receiver));
    std::vector<TransPath> routes =
        w.quoter->Quote(OrderEntry::RouteRequest(entered, OrderEntry::kMotorbike, w.clock.Now()));
    OrderEntry::TakeRoute(entered, routes.at(routes.size() > 1 ? 1 : 0));
    const OrderClerk clerk{"1001", "김민준", false};
    QuickView view;
    for (auto _ : state) {
        state.PauseTiming();
        OrderReceipt order = entered;
        state.ResumeTiming();
        if (!w.submission->Submit(order, clerk, view).Stored()) {
            state.SkipWithError("not stored");
            break;
        }
    }
}

bool Register() {
    for (TestEngine engine : AvailableEngines()) {
        const std::string name = EngineName(engine);
        benchmark::RegisterBenchmark(("RouteButton/" + name).c_str(), RouteButton, engine)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("SubmitSteps/" + name).c_str(), SubmitSteps, engine)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return true;
}
const bool registered = Register();

} // namespace

BENCHMARK_MAIN();
