#pragma once

#include "AgentDirectory.h"
#include "MockClock.h"
#include "MockRiderNotifier.h"
#include "OrderReceipt.h"
#include "ReceiptStore.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <array>
#include <memory>
#include <string>

// A fresh service database (schema only) with the districts the sample orders use — Seoul Jung-gu "SEL",
// Busan Jung-gu "PUS", and two districts whose region codes are two and four letters long — and a store
// on the shared sessions, with a fixed clock and recorded rider notices.
// Thread use: the test's thread.
class OrderWorld {
public:
    explicit OrderWorld(TestEngine engine);

    static const CvOldDateTime kNow; // the clock: 2026-12-07 09:00:00

    // COUNT(*) of a statement's rows: "FROM ... WHERE ..." after SELECT CAST(COUNT(*) AS INT) AS N.
    int Count(Catalog catalog, const std::string& fromWhere);
    // Rows in ReceiptMain, ReceiptMainCash, ReceiptDetail, ReceiptDetailCash, ReceiptDispatch, Package (or
    // their H copies).
    std::array<int, 6> TableCounts(bool history);
    // Moves every order whose last leg has been delivered into the history tables.
    void MoveDeliveredToHistory();
    // Sets the rider who took a leg, as the dispatch desk does.
    void SetRider(int64_t receiptId, int32_t pathOrder, int32_t riderNo);

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
    MockClock clock{kNow};
    AgentDirectory agents;
    MockRiderNotifier riders;
    std::unique_ptr<ReceiptStore> store;
};

// A complete order from Seoul to Busan, every field with its own value: three legs (customer -> Seoul
// station -> Busan station -> customer), or one quick leg. The first leg starts on 7 December 2026.
OrderReceipt SampleOrder(int legCount);

// Every stored field of two orders is the same (identity included).
void ExpectSameOrder(const OrderReceipt& expected, const OrderReceipt& actual);
