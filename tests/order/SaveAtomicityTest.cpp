// A new order is stored with all its rows or not at all: a failure at any statement, and many savers at once.
#include "OrderWorld.h"

#include "IFRiderNotifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

class SaveAtomicityTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(SaveAtomicityTest, FailureAtAnyStatementLeavesNoRowOfTheOrder) {
    OrderWorld w(GetParam());
    DBSession& work = w.sessions->WorkSession();

    std::vector<std::string> statements;
    work.SetStatementFault([&](std::string_view sql) {
        statements.emplace_back(sql);
        return false;
    });
    // A store of its own for each save: a store keeps the region codes it has read.
    auto freshStore = [&] {
        return std::make_unique<ReceiptStore>(work, w.sessions->CommonSession(), w.clock, w.agents, nullptr,
                                              w.riders);
    };
    OrderReceipt first = SampleOrder(3);
    ASSERT_TRUE(freshStore()->SaveNewOrder(first));
    // Two region codes, the invoice, the main row and its key, then probe and write for the cash row, three
    // rows of each per-leg table and the goods.
    ASSERT_EQ(statements.size(), 2u + 1u + 2u + 2u * (1u + 3u * 3u + 1u));

    for (size_t k = 1; k <= statements.size(); ++k) {
        SCOPED_TRACE("statement " + std::to_string(k) + ": " + statements[k - 1].substr(0, 60));
        const auto before = w.TableCounts(false);
        size_t seen = 0;
        work.SetStatementFault([&](std::string_view) { return ++seen == k; });
        OrderReceipt order = SampleOrder(3);
        auto store = freshStore();
        EXPECT_FALSE(store->SaveNewOrder(order));
        work.SetStatementFault(nullptr);
        EXPECT_EQ(order.receiptId, 0);
        EXPECT_EQ(order.invoice, kNoInvoice);
        EXPECT_FALSE(IsTimeSet(order.orderTime));
        EXPECT_EQ(w.TableCounts(false), before);
        EXPECT_FALSE(work.IsInUse()) << "the session is given back";

        // The same record saves once the fault is gone.
        ASSERT_TRUE(store->SaveNewOrder(order));
        auto after = before;
        const int perTable[6] = {1, 1, 3, 3, 3, 1};
        for (size_t t = 0; t < 6; ++t) {
            after[t] += perTable[t];
        }
        EXPECT_EQ(w.TableCounts(false), after);
    }
}

// The server refuses the transaction only when it commits (a deferred check): the save must not report
// success for an order that is not there.
TEST_P(SaveAtomicityTest, CommitRefusedByTheServerFailsTheSave) {
    if (GetParam() != TestEngine::PostgreSQL) {
        GTEST_SKIP() << "needs a check deferred to commit time";
    }
    OrderWorld w(GetParam());
    w.db->Exec(Catalog::QUICKWork,
               "CREATE FUNCTION quickwork.refuse_at_commit() RETURNS trigger LANGUAGE plpgsql AS "
               "$$ BEGIN RAISE EXCEPTION 'refused at commit'; END $$; "
               "CREATE CONSTRAINT TRIGGER refuse_package AFTER INSERT ON quickwork.Package "
               "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION quickwork.refuse_at_commit();");
    OrderReceipt order = SampleOrder(3);
    EXPECT_FALSE(w.store->SaveNewOrder(order));
    EXPECT_EQ(order.receiptId, 0);
    EXPECT_EQ(order.invoice, kNoInvoice);
    EXPECT_EQ(w.TableCounts(false), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
}

// Eight connections of their own, each saving 200 orders at the same time (the server's case; the
// embedded database must cope too).
TEST_P(SaveAtomicityTest, ConcurrentSaversGetDistinctInvoicesAndAllTheirRows) {
    constexpr int kThreads = 8;
    constexpr int kOrders = 200;
    OrderWorld w(GetParam());
    std::vector<std::vector<OrderReceipt>> saved(kThreads);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto work = w.db->Factory().OpenPrivate(Catalog::QUICKWork);
            auto common = w.db->Factory().OpenPrivate(Catalog::KCommon);
            if (!work || !common) {
                failures += kOrders;
                return;
            }
            NullRiderNotifier riders;
            ReceiptStore store(*work, *common, w.clock, w.agents, nullptr, riders);
            for (int i = 0; i < kOrders; ++i) {
                OrderReceipt order = SampleOrder(i % 2 == 0 ? 3 : 1);
                if (store.SaveNewOrder(order)) {
                    saved[t].push_back(std::move(order));
                } else {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& th : threads) {
        th.join();
    }
    ASSERT_EQ(failures.load(), 0);
    std::set<std::string> invoices;
    std::set<int64_t> ids;
    for (const auto& list : saved) {
        for (const OrderReceipt& o : list) {
            invoices.insert(o.invoice);
            ids.insert(o.receiptId);
        }
    }
    constexpr int kTotal = kThreads * kOrders;
    EXPECT_EQ(invoices.size(), static_cast<size_t>(kTotal));
    EXPECT_EQ(ids.size(), static_cast<size_t>(kTotal));
    const int legs = kTotal / 2 * 3 + kTotal / 2;
    EXPECT_EQ(w.TableCounts(false), (std::array<int, 6>{kTotal, kTotal, legs, legs, legs, kTotal}));
    // Every order's rows are its own: each ReceiptID has its LastPathOrder legs in each per-leg table.
    EXPECT_EQ(w.Count(Catalog::QUICKWork, "FROM ReceiptMain M WHERE (SELECT COUNT(*) FROM ReceiptDispatch D "
                                          "WHERE D.ReceiptID = M.ReceiptID) <> M.LastPathOrder"),
              0);

    // Spot-check one order of every saver.
    for (const auto& list : saved) {
        OrderReceipt loaded;
        loaded.receiptId = list.back().receiptId;
        ASSERT_TRUE(w.store->LoadOrder(loaded));
        ExpectSameOrder(list.back(), loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SaveAtomicityTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
