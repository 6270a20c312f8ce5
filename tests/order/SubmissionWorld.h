#pragma once

#include "CompanyRecord.h"
#include "CustomerLookup.h"
#include "DBRecordSet.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "MockClock.h"
#include "MockRiderNotifier.h"
#include "OrderEntry.h"
#include "OrderSubmission.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "ServiceDatabase.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// The demo world with everything a submission uses: shared sessions, reference data, the quoter, the
// receipt store, the customer look-up, and a clock on a Monday morning. ReadyOrder() is an order quoted
// while both sides are still unknown customers ("0"), whose ends lie apart from the route's, and that
// passes every check: the demo customer 김민준 in Samseong-dong sends to a new customer in Myeong-dong (or
// another neighbourhood), on the first (direct) route.
// Thread use: the test's thread.
struct SubmissionWorld {
    static constexpr const char* kSamseong = "1168010500";
    static constexpr const char* kMyeongdong = "1114010300";
    static constexpr const char* kBusanJungang = "2611010100";

    explicit SubmissionWorld(TestEngine engine) : db(std::make_unique<TestDatabase>(engine)) {
        std::string error;
        if (!ServiceDatabase::Create(db->Location(), true, error)) {
            throw std::runtime_error("demo world: " + error);
        }
        sessions = std::make_unique<SharedSessions>(db->Factory());
        if (!sessions->Open(&error)) {
            throw std::runtime_error("sessions: " + error);
        }
        reference = std::make_unique<ReferenceData>(*sessions);
        if (!reference->Load(&error)) {
            throw std::runtime_error("reference data: " + error);
        }
        companies = std::make_unique<CompanyRecordCache>(*sessions);
        quoter = std::make_unique<RouteQuoter>(*reference, *companies);
        store = std::make_unique<ReceiptStore>(sessions->WorkSession(), sessions->CommonSession(), clock,
                                               reference->agents, nullptr, riders);
        customers = std::make_unique<CustomerLookup>(sessions->CommonSession(), clock);
        submission = std::make_unique<OrderSubmission>(*customers, *quoter, *store, clock,
                                                       [this] { return serverTime; });
    }

    DongRecord Dong(const std::string& code) {
        DongRecord dong;
        LookupSession work(sessions->WorkSession());
        if (!work || DongLookup::LoadDong(work.Session(), code, dong) != DongLookup::Result::Found) {
            throw std::runtime_error("no neighbourhood " + code);
        }
        return dong;
    }

    // Sides typed as a person would, the neighbourhoods taken, a route chosen (route `index` of the quote).
    // `beforeQuote` may change the sides before the route is quoted (a customer chosen, say).
    OrderReceipt ReadyOrder(const std::string& to = kMyeongdong, size_t index = 0,
                            const std::function<void(OrderReceipt&)>& beforeQuote = {}) {
        OrderReceipt order;
        OrderEntry::ResetOrder(order);
        order.sender.name = "김민준";
        order.sender.mobilePhone = "010-2025-1001";
        order.sender.extraAddr = "역삼아파트 101동 1203호";
        order.receiver.name = "박지호";
        order.receiver.mobilePhone = "010-7777-8888";
        order.receiver.extraAddr = "명동빌딩 3층";
        OrderEntry::TakeNeighbourhood(order, true, Dong(kSamseong));
        OrderEntry::TakeNeighbourhood(order, false, Dong(to));
        if (beforeQuote) {
            beforeQuote(order);
        }
        std::vector<TransPath> routes =
            quoter->Quote(OrderEntry::RouteRequest(order, OrderEntry::kMotorbike, clock.Now()));
        if (routes.size() <= index) {
            throw std::runtime_error("no route " + std::to_string(index));
        }
        OrderEntry::TakeRoute(order, routes[index]);
        // The lots are located after the quote (as the page does when the lot numbers are typed): the ends
        // of the stored route must take the sides' places, not keep the neighbourhoods' the quote had.
        order.sender.lon += 10;
        order.sender.lat += 10;
        order.receiver.lon -= 10;
        order.receiver.lat -= 10;
        return order;
    }

    int Count(Catalog catalog, const std::string& fromWhere) {
        return db->QueryInt(catalog, "SELECT CAST(COUNT(*) AS INT) AS N " + fromWhere, "N");
    }
    int Orders() { return Count(Catalog::QUICKWork, "FROM ReceiptMain"); }

    // The stored order, read back with a store of its own.
    OrderReceipt Stored(int64_t receiptId) {
        OrderReceipt order;
        order.receiptId = receiptId;
        if (!store->LoadOrder(order)) {
            throw std::runtime_error("cannot read order " + std::to_string(receiptId));
        }
        return order;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
    MockClock clock{CvOldDateTime(2026, 12, 14, 10, 0, 0)};
    CvOldDateTime serverTime{2026, 12, 14, 10, 0, 5};
    std::unique_ptr<ReferenceData> reference;
    std::unique_ptr<CompanyRecordCache> companies;
    std::unique_ptr<RouteQuoter> quoter;
    MockRiderNotifier riders;
    std::unique_ptr<ReceiptStore> store;
    std::unique_ptr<CustomerLookup> customers;
    std::unique_ptr<OrderSubmission> submission;
};
