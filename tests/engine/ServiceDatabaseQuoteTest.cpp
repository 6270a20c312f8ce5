// Quoting on the service's own database (the demo world, with its real fare procedures): what the fare
// history remembers and what it gives back.

#include "CompanyRecord.h"
#include "EngineQuery.h"
#include "FareHistoryWriter.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "ServiceDatabase.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class ServiceDatabaseQuoteTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        m_db = std::make_unique<TestDatabase>(GetParam());
        std::string error;
        ASSERT_TRUE(ServiceDatabase::Create(m_db->Location(), true, error)) << error;
        m_sessions = std::make_unique<SharedSessions>(m_db->Factory());
        ASSERT_TRUE(m_sessions->Open(&error)) << error;
        m_ref = std::make_unique<ReferenceData>(*m_sessions);
        ASSERT_TRUE(m_ref->Load(&error)) << error;
        m_companies = std::make_unique<CompanyRecordCache>(*m_sessions);
        m_quoter = std::make_unique<RouteQuoter>(*m_ref, *m_companies);
    }

    // The direct route between two neighbourhoods, the sender being the customer who pays.
    TransPath Direct(const char* from, const char* to, int32_t senderId) {
        QuoteRequest request;
        {
            LookupSession work(m_sessions->WorkSession());
            EXPECT_EQ(RouteQuoter::LoadDongPoint(work.Session(), from, request.sender), LookupResult::Found);
            EXPECT_EQ(RouteQuoter::LoadDongPoint(work.Session(), to, request.receiver), LookupResult::Found);
        }
        {
            LookupSession common(m_sessions->CommonSession());
            EXPECT_EQ(RouteQuoter::LoadCustomer(common.Session(), senderId, request.senderCustomer),
                      LookupResult::Found);
        }
        request.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
        request.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
        std::vector<TransPath> routes = m_quoter->Quote(request);
        EXPECT_FALSE(routes.empty());
        return routes.empty() ? TransPath() : routes.front();
    }

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<SharedSessions> m_sessions;
    std::unique_ptr<ReferenceData> m_ref;
    std::unique_ptr<CompanyRecordCache> m_companies;
    std::unique_ptr<RouteQuoter> m_quoter;
};

TEST_P(ServiceDatabaseQuoteTest, ContractFareNeverBecomesAnotherCustomersPrice) {
    // Samseong-dong to Myeong-dong: company 1 (customer 2001's, on account) has a contract fare of 11,000
    // won into Jung-gu; the private customer 1001 pays the ordinary fare.
    const TransPath privateRoute = Direct("1168010500", "1114010300", 1001);
    const TransPath contractRoute = Direct("1168010500", "1114010300", 2001);
    ASSERT_EQ(contractRoute.Legs().size(), 1u);
    const int32_t ordinary = privateRoute.Legs()[0].baseCost;
    EXPECT_EQ(contractRoute.Legs()[0].baseCost, 11000);
    ASSERT_GT(ordinary, 0);
    ASSERT_NE(ordinary, 11000);

    FareHistoryWriter history(m_db->Factory());
    EXPECT_EQ(history.SubmitRoute(2001, contractRoute), 0u);
    history.WaitIdle();
    EXPECT_EQ(Direct("1168010500", "1114010300", 1001).Legs()[0].baseCost, ordinary);
    EXPECT_EQ(Direct("1168010500", "1114010300", 2001).Legs()[0].baseCost, 11000);

    // An ordinary fare is remembered.
    EXPECT_EQ(history.SubmitRoute(1001, privateRoute), 1u);
    history.WaitIdle();
    EXPECT_EQ(history.Written(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServiceDatabaseQuoteTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
