// The receipt store against the service database, on every available engine.
#include "OrderWorld.h"

#include "DBRecordSet.h"
#include "FareHistoryWriter.h"
#include "ReceiptSql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs every test once per available engine. SetUp builds a fresh OrderWorld, so each test starts
// with empty order tables.
class ReceiptStoreTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { w = std::make_unique<OrderWorld>(GetParam()); }

    DBSession& Work() { return w->sessions->WorkSession(); }
    DBSession& Common() { return w->sessions->CommonSession(); }

    // Records every statement a session sends from now on.
    void Capture(DBSession& session, std::vector<std::string>& into) {
        // Returning false lets every statement through while recording its text. into is captured
        // by reference, so each test clears the hook with SetStatementFault(nullptr) before its
        // vector goes out of scope.
        session.SetStatementFault([&into](std::string_view sql) {
            into.emplace_back(sql);
            return false;
        });
    }
    static bool AnyContains(const std::vector<std::string>& statements, std::string_view part) {
        return std::any_of(statements.begin(), statements.end(),
                           [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }

    // Uses EXPECT rather than ASSERT, so a failed save lets the test continue with an order whose
    // receiptId is 0.
    OrderReceipt Saved(int legs) {
        OrderReceipt o = SampleOrder(legs);
        EXPECT_TRUE(w->store->SaveNewOrder(o));
        return o;
    }
    OrderReceipt Loaded(int64_t receiptId) {
        OrderReceipt o;
        o.receiptId = receiptId;
        EXPECT_TRUE(w->store->LoadOrder(o));
        return o;
    }
    std::string Where(int64_t id) { return " WHERE ReceiptID = " + std::to_string(id); }

    std::unique_ptr<OrderWorld> w;
};

using Counts = std::array<int, 6>;

TEST_P(ReceiptStoreTest, ThreeLegOrderIsStoredWholeAndReadsBackFieldForField) {
    OrderReceipt order = SampleOrder(3);
    ASSERT_TRUE(w->store->SaveNewOrder(order));
    EXPECT_GT(order.receiptId, 0);
    EXPECT_EQ(order.historyId, 0);
    // The invoice is the sender's region code, the receiver's region code, and then six digits. In
    // these cases the six digits are 07 followed by the four-digit sequence for the pair. The
    // second save of the same pair gets 0002.
    EXPECT_EQ(order.invoice, "SEL-PUS-070001");
    EXPECT_EQ(order.orderTime.Format(), OrderWorld::kNow.Format()); // the save stamp is the clock's time
    EXPECT_EQ(order.lastModifiedTime.Format(), OrderWorld::kNow.Format());
    EXPECT_EQ(w->TableCounts(false), (Counts{1, 1, 3, 3, 3, 1}));

    ExpectSameOrder(order, Loaded(order.receiptId));

    OrderReceipt second = SampleOrder(3);
    ASSERT_TRUE(w->store->SaveNewOrder(second));
    EXPECT_EQ(second.invoice, "SEL-PUS-070002");
    EXPECT_NE(second.receiptId, order.receiptId);
    // second already has a receiptId, so saving it again is refused and no rows are added.
    EXPECT_FALSE(w->store->SaveNewOrder(second)) << "an order is saved once";
    EXPECT_EQ(w->TableCounts(false), (Counts{2, 2, 6, 6, 6, 2}));
}

TEST_P(ReceiptStoreTest, OneLegOrderWritesEmptyTextsAndUnsetTimesAsTheServiceExpects) {
    OrderReceipt order = Saved(1);
    ASSERT_GT(order.receiptId, 0);
    const std::string id = Where(order.receiptId);
    EXPECT_EQ(
        w->Count(Catalog::QUICKWork, "FROM ReceiptMain" + id + " AND LastPathOrder = 1 AND ToExtraAddr = ''"),
        1);
    // A one-leg order has exactly one row, with PathOrder 1, in each per-leg table.
    for (const char* table : {"ReceiptDetail", "ReceiptDetailCash", "ReceiptDispatch"}) {
        EXPECT_EQ(w->Count(Catalog::QUICKWork, std::string("FROM ") + table + id), 1) << table;
        EXPECT_EQ(w->Count(Catalog::QUICKWork, std::string("FROM ") + table + id + " AND PathOrder = 1"), 1)
            << table;
    }
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptDetail" + id +
                                               " AND ReceiptTime IS NULL AND RealFromTime IS NULL"
                                               " AND RealToTime IS NULL AND HandoverTime IS NULL"
                                               " AND RsptFromTime = '2026-12-07 09:30:00'"),
              1);
    // Only the online payment is present: it alone has a date, whatever the record held for the others.
    EXPECT_EQ(
        w->Count(Catalog::QUICKWork, "FROM ReceiptMainCash" + id +
                                         " AND FromTrustPayDate IS NULL AND ToTrustPayDate IS NULL"
                                         " AND ToOnlinePayDate IS NULL AND FromOnlinePayDate = '2026-12-07'"),
        1);
    // The reserved times are always written; no reservation is the zero date.
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptMain" + id +
                                               " AND ReservationPickdownTime = '1899-12-30 00:00:00'"
                                               " AND ReservationPickupTime = '2026-12-07 09:30:00'"),
              1);
    OrderReceipt loaded = Loaded(order.receiptId);
    ExpectSameOrder(order, loaded);
    EXPECT_FALSE(IsTimeSet(loaded.route.Legs()[0].receiptTime));
    EXPECT_FALSE(IsTimeSet(loaded.cash.toTrustPayDate));
    EXPECT_EQ(loaded.cash.fromOnlinePayDate.Format(), "2026-12-07 00:00:00");
}

// Each case breaks one thing that MakeInvoiceNumber needs. The save must then stop before the
// sequence procedure runs or any row is inserted. The captured Work statements check both, and the
// final counts stay all zero.
TEST_P(ReceiptStoreTest, OrderWithoutAnInvoiceIsNeverWritten) {
    struct Case {
        const char* what;
        void (*spoil)(OrderReceipt&);
    } cases[] = {
        {"sender without neighbourhood", [](OrderReceipt& o) { o.sender.dongCode = "0"; }},
        {"receiver without neighbourhood", [](OrderReceipt& o) { o.receiver.dongCode = "0"; }},
        {"district without region code", [](OrderReceipt& o) { o.receiver.dongCode = "4800010100"; }},
        {"two-letter region code", [](OrderReceipt& o) { o.sender.dongCode = "4111010100"; }},
        {"four-letter region code", [](OrderReceipt& o) { o.receiver.dongCode = "4113010100"; }},
        {"centre missing from the directory",
         [](OrderReceipt& o) {
             // Centre "99" was never added to the AgentDirectory, so no short code can be found
             // for this centre end.
             o.sender.centreCode = "99";
             o.sender.isCentreEnd = 1;
         }},
        {"first leg without a start time",
         [](OrderReceipt& o) { o.route.Legs()[0].rsptFromTime = NoTime(); }},
        {"route of one point",
         [](OrderReceipt& o) {
             PathPoint only = o.route.Point(0);
             o.route.Clear();
             o.route.AppendPoint(only);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrderReceipt order = SampleOrder(3);
        c.spoil(order);
        std::vector<std::string> sent;
        Capture(Work(), sent);
        EXPECT_EQ(w->store->MakeInvoiceNumber(order), kNoInvoice);
        EXPECT_FALSE(w->store->SaveNewOrder(order));
        Work().SetStatementFault(nullptr);
        EXPECT_EQ(order.receiptId, 0);
        EXPECT_EQ(order.invoice, kNoInvoice);
        EXPECT_FALSE(AnyContains(sent, "CreateNewInvoice"));
        EXPECT_FALSE(AnyContains(sent, "INSERT"));
    }
    EXPECT_EQ(w->TableCounts(false), (Counts{0, 0, 0, 0, 0, 0}));
}

TEST_P(ReceiptStoreTest, InvoiceSequenceNeedsThreeLetterCodes) {
    // The unit of work opens a transaction on Work for the sequence calls. It is never committed,
    // so the sequences it raises do not outlive this test's unit.
    DbUnitOfWork unit(Work(), true);
    ASSERT_TRUE(unit);
    std::vector<std::string> sent;
    Capture(Work(), sent);
    const CvOldDateTime day(2026, 12, 7, 9, 30, 0);
    int32_t seq = -1;
    // Each pair has a code that is not three letters, including empty codes. Each call returns
    // false and sets seq to 0 before anything is sent.
    for (auto [from, to] : {std::pair{"SE", "PUS"}, std::pair{"SEOL", "PUS"}, std::pair{"SEL", "PU"},
                            std::pair{"SEL", "PUSN"}, std::pair{"", ""}}) {
        EXPECT_FALSE(ReceiptStore::AllocateInvoiceSequence(Work(), from, to, day, seq)) << from << "/" << to;
        EXPECT_EQ(seq, 0);
    }
    EXPECT_TRUE(sent.empty()) << "a code of the wrong length never reaches the procedure";
    ASSERT_TRUE(ReceiptStore::AllocateInvoiceSequence(Work(), "SEL", "PUS", day, seq));
    EXPECT_EQ(seq, 1);
    ASSERT_TRUE(ReceiptStore::AllocateInvoiceSequence(Work(), "SEL", "PUS", day, seq));
    EXPECT_EQ(seq, 2);
    // PUS then SEL, the reverse of the earlier pair, starts its own count at 1. Only these three
    // valid calls reach the database.
    ASSERT_TRUE(ReceiptStore::AllocateInvoiceSequence(Work(), "PUS", "SEL", day, seq));
    EXPECT_EQ(seq, 1) << "each code pair counts on its own";
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], " EXEC CreateNewInvoice 2026, 12, 7, 'SEL', 'PUS' ");
    Work().SetStatementFault(nullptr);
}

TEST_P(ReceiptStoreTest, ADaysInvoiceNumbersEndAtTheFourDigitSequence) {
    // A fifth digit would be cut off and repeat an earlier invoice (the 10,000th gives the 1,000th's).
    EXPECT_EQ(ReceiptStore::NormalizeInvoice("SELPUS0710000"), "SEL-PUS-071000");
    struct Case {
        int32_t last; // the pair's sequence so far today
        const char* invoice;
    } cases[] = {{9998, "SEL-PUS-079999"}, {9999, nullptr}, {12344, nullptr}};
    for (const Case& c : cases) {
        w->db->Exec(
            Catalog::QUICKWork,
            "DELETE FROM InvoiceSequence; INSERT INTO InvoiceSequence (FromCode, ToCode, SeqDate, SeqNo) "
            "VALUES ('SEL', 'PUS', '2026-12-07', " +
                std::to_string(c.last) + ")");
        const Counts before = w->TableCounts(false);
        OrderReceipt order = SampleOrder(3);
        // A refused save leaves the record without a receiptId or invoice and leaves every table
        // count unchanged. LastFailure must mention "used up".
        EXPECT_EQ(w->store->SaveNewOrder(order), c.invoice != nullptr) << c.last;
        if (c.invoice) {
            EXPECT_EQ(order.invoice, c.invoice);
        } else {
            EXPECT_EQ(order.receiptId, 0);
            EXPECT_EQ(order.invoice, kNoInvoice);
            EXPECT_EQ(w->TableCounts(false), before);
            EXPECT_NE(w->store->LastFailure().find("used up"), std::string::npos) << w->store->LastFailure();
        }
    }
}

TEST_P(ReceiptStoreTest, NewOrdersLegsStartWithoutServiceTimes) {
    OrderReceipt order = SampleOrder(3);
    // These four service times are set on every leg, but a new order's rows must still store them
    // as NULL.
    for (PathLeg& leg : order.route.Legs()) { // times a route may carry from elsewhere
        leg.receiptTime = CvOldDateTime(2026, 12, 7, 9, 1, 0);
        leg.realFromTime = CvOldDateTime(2026, 12, 7, 9, 40, 0);
        leg.realToTime = CvOldDateTime(2026, 12, 7, 10, 0, 0);
        leg.handoverTime = CvOldDateTime(2026, 12, 7, 10, 5, 0);
    }
    ASSERT_TRUE(w->store->SaveNewOrder(order));
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptDetail" + Where(order.receiptId) +
                                               " AND ReceiptTime IS NULL AND RealFromTime IS NULL"
                                               " AND RealToTime IS NULL AND HandoverTime IS NULL"),
              3);
}

TEST_P(ReceiptStoreTest, ChangeOfAnOrderMovedToHistoryMeanwhileFails) {
    // Loaded while the order is still live, so this copy has historyId 0.
    OrderReceipt order = Loaded(Saved(3).receiptId); // loaded while live
    w->SetRider(order.receiptId, 1, 501);
    w->MoveDeliveredToHistory();
    order.commentRider = "사라지면 안 되는 메모";
    // After the move, the live copy no longer matches where the order is. The change is refused
    // and writes nothing to history.
    EXPECT_FALSE(w->store->ModifyOrderMain(order));
    EXPECT_TRUE(w->riders.Notices().empty());
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM HReceiptMain WHERE CommentRider = '사라지면 안 되는 메모'"),
              0);

    // The fresh load finds the order in history and sets historyId, so the same change now
    // succeeds and lands in HReceiptMain.
    OrderReceipt again = Loaded(order.receiptId); // read again: found in history, and changed there
    again.commentRider = "사라지면 안 되는 메모";
    EXPECT_TRUE(w->store->ModifyOrderMain(again));
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM HReceiptMain WHERE CommentRider = '사라지면 안 되는 메모'"),
              1);
}

// A sender flagged as a centre end takes its centre's shortCode from the AgentDirectory in place
// of its district's region code. The receiver has the centre code but not the flag, so it keeps
// PUS.
TEST_P(ReceiptStoreTest, CentreEndUsesTheCentresShortCode) {
    AgentRecord centre;
    centre.code = "27";
    centre.name = "서울퀵센터";
    centre.shortCode = "SQK";
    w->agents.Add(centre);
    OrderReceipt order = SampleOrder(3);
    order.sender.centreCode = "27";
    order.sender.isCentreEnd = 1;
    order.receiver.centreCode = "27"; // a centre without the flag does not count
    ASSERT_TRUE(w->store->SaveNewOrder(order));
    EXPECT_EQ(order.invoice, "SQK-PUS-070001");
}

// A row already in place with this invoice and the clock's stamp makes the new order's key
// ambiguous. The save fails, and only the foreign row remains.
TEST_P(ReceiptStoreTest, KeyThatWouldBeAmbiguousFailsTheSaveAndSparesTheOtherOrder) {
    // Another order already carries the invoice and the stamp this save will get.
    w->db->Exec(Catalog::QUICKWork,
                "INSERT INTO ReceiptMain (Invoice, OrderTime, LastModifiedTime, CommentRider) "
                "VALUES ('SEL-PUS-070001', '2026-12-07 09:00:00', '2026-12-07 09:00:00', 'x')");
    OrderReceipt order = SampleOrder(3);
    EXPECT_FALSE(w->store->SaveNewOrder(order));
    EXPECT_EQ(order.receiptId, 0);
    EXPECT_EQ(w->TableCounts(false), (Counts{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptMain WHERE CommentRider = 'x'"), 1);
    // Moving the clock on one second changes the stamp, so the same record then saves.
    w->clock.Set(CvOldDateTime(2026, 12, 7, 9, 0, 1));
    EXPECT_TRUE(w->store->SaveNewOrder(order)) << "the next save has a key of its own";
}

TEST_P(ReceiptStoreTest, UnknownOrderIsNotLoadedAndTheRecordStays) {
    std::vector<std::string> work, common;
    Capture(Work(), work);
    Capture(Common(), common);
    OrderReceipt order = SampleOrder(1);
    order.receiptId = 424242;
    // The store probes ReceiptMain on Work and then HReceiptMain on Common, one statement each.
    // The record keeps its own contents when the order is in neither.
    EXPECT_FALSE(w->store->LoadOrder(order));
    EXPECT_EQ(work, std::vector<std::string>{" SELECT ReceiptID From ReceiptMain WHERE ReceiptID = 424242 "});
    EXPECT_EQ(common, std::vector<std::string>{
                          " SELECT ReceiptID, HistoryID From HReceiptMain WHERE ReceiptID = 424242 "});
    EXPECT_EQ(order.commentRider, SampleOrder(1).commentRider);
    EXPECT_EQ(order.LegCount(), 1);

    OrderReceipt unsaved;
    work.clear();
    // An order that was never saved has receiptId 0, so LoadOrder returns false without sending
    // any statement.
    EXPECT_FALSE(w->store->LoadOrder(unsaved));
    EXPECT_TRUE(work.empty());
    Work().SetStatementFault(nullptr);
    Common().SetStatementFault(nullptr);
}

TEST_P(ReceiptStoreTest, FinishedOrderLoadsFromHistoryAndIsChangedThereWithoutRiderNotice) {
    OrderReceipt order = Saved(3);
    ASSERT_GT(order.receiptId, 0);
    w->SetRider(order.receiptId, 1, 501);
    w->MoveDeliveredToHistory();
    // The move leaves the live tables empty and the history tables holding the whole order.
    ASSERT_EQ(w->TableCounts(false), (Counts{0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(w->TableCounts(true), (Counts{1, 1, 3, 3, 3, 1}));

    OrderReceipt finished = Loaded(order.receiptId);
    EXPECT_GT(finished.historyId, 0);
    EXPECT_EQ(finished.route.Legs()[2].realToTime.Format(), "2026-12-07 18:00:00");
    // The expected copy is given the delivery stamp and historyId that the move added, so every
    // other field must still match.
    for (PathLeg& leg : order.route.Legs()) {
        leg.realToTime = CvOldDateTime(2026, 12, 7, 18, 0, 0);
    }
    order.historyId = finished.historyId;
    ExpectSameOrder(order, finished);
    EXPECT_EQ(finished.LegData(1).acceptRiderNo, 501);

    w->clock.Set(CvOldDateTime(2026, 12, 8, 10, 0, 0));
    finished.commentRider = "경비실에 맡겨 주세요";
    std::vector<std::string> work;
    Capture(Work(), work);
    ASSERT_TRUE(w->store->ModifyOrderMain(finished));
    Work().SetStatementFault(nullptr);
    // For a finished order, Work receives only the OrderAddToModify call. The row itself is
    // rewritten in HReceiptMain on KCommon, with the new modify stamp and the original OrderTime.
    EXPECT_EQ(work, std::vector<std::string>{"Exec OrderAddToModify " + std::to_string(order.receiptId)});
    EXPECT_TRUE(w->riders.Notices().empty());
    EXPECT_EQ(finished.lastModifiedTime.Format(), "2026-12-08 10:00:00");
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM HReceiptMain" + Where(order.receiptId) +
                                             " AND CommentRider = '경비실에 맡겨 주세요'"
                                             " AND LastModifiedTime = '2026-12-08 10:00:00'"
                                             " AND OrderTime = '2026-12-07 09:00:00'"),
              1);
    // The modify log row lands in QUICKWork.
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptModifyLog" + Where(order.receiptId)), 1);
    EXPECT_EQ(w->TableCounts(false), (Counts{0, 0, 0, 0, 0, 0})) << "nothing comes back to the live tables";
}

TEST_P(ReceiptStoreTest, ChangingALiveOrderRewritesItsMainRowAndTellsTheRidersOfBothEnds) {
    OrderReceipt order = Saved(3);
    ASSERT_GT(order.receiptId, 0);
    // All three legs get riders. Only the riders of the first and last legs are told: 501 and 503.
    w->SetRider(order.receiptId, 1, 501);
    w->SetRider(order.receiptId, 2, 502);
    w->SetRider(order.receiptId, 3, 503);

    OrderReceipt changed = Loaded(order.receiptId);
    changed.commentRider = "초인종 누르지 마세요";
    changed.receiver.name = "박바뀜";
    changed.receiver.extraAddr = "2층";
    changed.payerSide = 1;
    changed.lastModifiedClerkName = "상담원";
    changed.reservationPickdownTime = CvOldDateTime(2026, 12, 7, 17, 0, 0);
    // Columns the rewrite leaves as they are, whatever the record says.
    changed.invoice = "XXX-XXX-000000";
    changed.orderClerkName = "누군가";
    changed.sender.departName = "딴팀";
    changed.includeBoxGrpId = 1;
    changed.miniReceiptCustId = "9";
    // The clock moves, so the rewrite's LastModifiedTime differs from the untouched OrderTime.
    w->clock.Set(CvOldDateTime(2026, 12, 7, 11, 0, 0));
    ASSERT_TRUE(w->store->ModifyOrderMain(changed));

    auto notices = w->riders.Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].riderNo, "501");
    EXPECT_EQ(notices[0].pathOrder, 1);
    EXPECT_EQ(notices[1].riderNo, "503");
    EXPECT_EQ(notices[1].pathOrder, 3);
    EXPECT_EQ(notices[1].receiptId, order.receiptId);

    OrderReceipt reread = Loaded(order.receiptId);
    EXPECT_EQ(reread.commentRider, "초인종 누르지 마세요");
    EXPECT_EQ(reread.receiver.name, "박바뀜");
    EXPECT_EQ(reread.receiver.extraAddr, "2층");
    EXPECT_EQ(reread.payerSide, 1);
    EXPECT_EQ(reread.lastModifiedClerkName, "상담원");
    EXPECT_EQ(reread.lastModifiedTime.Format(), "2026-12-07 11:00:00");
    EXPECT_EQ(reread.reservationPickdownTime.Format(), "2026-12-07 17:00:00");
    EXPECT_EQ(reread.invoice, order.invoice);
    EXPECT_EQ(reread.orderClerkName, order.orderClerkName);
    EXPECT_EQ(reread.sender.departName, order.sender.departName);
    EXPECT_EQ(reread.includeBoxGrpId, order.includeBoxGrpId);
    EXPECT_EQ(reread.miniReceiptCustId, order.miniReceiptCustId);
    EXPECT_EQ(reread.orderTime.Format(), OrderWorld::kNow.Format());
}

TEST_P(ReceiptStoreTest, NoteChangeKeepsWhatWasChangedSinceTheOrderWasRead) {
    OrderReceipt order = Saved(3);
    ASSERT_GT(order.receiptId, 0);
    OrderReceipt shown = Loaded(order.receiptId); // the detail window's copy, read long ago
    const std::string where = Where(order.receiptId);
    // Changes another window made after shown was read. The note change must keep them.
    w->db->Exec(Catalog::QUICKWork, "UPDATE ReceiptMain SET ToMobilePhone = '010-9999-0000', ToExtraAddr = "
                                    "'3층 302호', LastModifiedClerkName = '상담원'" +
                                        where);
    shown.receiver.name = "창에서 바뀐 이름"; // only the note of this copy may be stored
    // Only CommentRider is written. The current row is then read back into shown, so the caller
    // sees the other window's phone number.
    ASSERT_TRUE(w->store->ModifyOrderNote(shown, "새 참고사항"));
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM ReceiptMain" + where +
                                               " AND CommentRider = '새 참고사항'"
                                               " AND ToMobilePhone = '010-9999-0000'"
                                               " AND ToExtraAddr = '3층 302호'"
                                               " AND LastModifiedClerkName = '상담원'"
                                               " AND ToCustName = '이받음'"),
              1);
    EXPECT_EQ(shown.receiver.mobilePhone, "010-9999-0000") << "the caller gets the fresh copy";
    EXPECT_EQ(shown.commentRider, "새 참고사항");

    w->MoveDeliveredToHistory(); // a finished order: the same on the history tables
    OrderReceipt finished = Loaded(order.receiptId);
    ASSERT_GT(finished.historyId, 0);
    // A column changed in history after the load must likewise survive a note change on a finished
    // order.
    w->db->Exec(Catalog::KCommon, "UPDATE HReceiptMain SET FromExtraAddr = '별관'" + where);
    ASSERT_TRUE(w->store->ModifyOrderNote(finished, "끝난 주문"));
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM HReceiptMain" + where +
                                             " AND CommentRider = '끝난 주문' AND FromExtraAddr = '별관'"),
              1);

    OrderReceipt gone = finished;
    gone.receiptId = 987654; // no such order: nothing is written, the copy stays
    // With no row to update, the call fails and gone keeps its previous note.
    EXPECT_FALSE(w->store->ModifyOrderNote(gone, "x"));
    EXPECT_EQ(gone.commentRider, "끝난 주문");
}

TEST_P(ReceiptStoreTest, RiderNoticesGoOnlyToRidersWhoTookTheLeg) {
    OrderReceipt oneLeg = Saved(1);
    // A one-leg order's first and last legs are the same leg, so its rider is told once.
    w->SetRider(oneLeg.receiptId, 1, 777);
    ASSERT_TRUE(w->store->ModifyOrderMain(oneLeg));
    auto notices = w->riders.Notices();
    ASSERT_EQ(notices.size(), 1u) << "first and last leg are the same leg";
    EXPECT_EQ(notices[0].riderNo, "777");

    OrderReceipt untaken = Saved(3);
    // The three-leg order has no riders set, so every leg still reads rider "0". No notice is
    // added.
    ASSERT_TRUE(w->store->ModifyOrderMain(untaken));
    EXPECT_EQ(w->riders.Notices().size(), 1u) << "rider \"0\" is never told";
    EXPECT_EQ(w->store->GetTransferringRiderNo(untaken.receiptId, 2), "0");
    EXPECT_EQ(w->store->GetTransferringRiderNo(oneLeg.receiptId, 1), "777");
}

TEST_P(ReceiptStoreTest, ChangeIsRefusedWhileASessionIsInsideATransaction) {
    OrderReceipt order = Saved(1);
    order.commentRider = "바뀌면 안 됨";
    // While Common is inside a transaction, ModifyOrderMain refuses before sending anything on
    // Work. The stored note stays as saved.
    ASSERT_TRUE(Common().Begin(true));
    std::vector<std::string> sent;
    Capture(Work(), sent);
    EXPECT_FALSE(w->store->ModifyOrderMain(order));
    Common().End(false);
    Work().SetStatementFault(nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Loaded(order.receiptId).commentRider, SampleOrder(1).commentRider);

    OrderReceipt unsaved = SampleOrder(1);
    // A record with receiptId 0 was never saved, so the change is refused.
    EXPECT_FALSE(w->store->ModifyOrderMain(unsaved));
}

TEST_P(ReceiptStoreTest, UpsertRewritesRowsThatExistWithTheUpdateForms) {
    OrderReceipt order = Saved(3);
    ASSERT_GT(order.receiptId, 0);
    const int64_t id = order.receiptId;
    order.cash.toTrustPay = 27900;
    order.cash.toTrustPayDate = CvOldDateTime(2026, 12, 9, 0, 0, 0);
    order.cash.totalCost = 27900;
    for (PathLeg& leg : order.route.Legs()) {
        leg.baseCost += 1;
        leg.distance += 0.5;
        leg.vehicleType = 3;
        leg.rsptToTime = CvOldDateTime(2026, 12, 7, 20, 0, 0);
    }
    // The moved point and the legs that meet it are changed together, so route points and leg ends
    // still agree.
    order.route.Point(1).lon += 360;
    order.route.Legs()[0].to.lon += 360;
    order.route.Legs()[1].from.lon += 360;
    order.route.Point(2).name = "부산역 KTX";
    order.route.Legs()[1].to.name = "부산역 KTX";
    order.route.Legs()[2].from.name = "부산역 KTX";
    order.legs[1].paymentType = 1;
    order.legs[2].handoverClerkId = 99;
    order.goods.handlingKind = 3;
    order.goods.goodName = "귀중품";
    const CvOldDateTime stamp(2026, 12, 7, 12, 0, 0);

    std::vector<std::string> sent;
    {
        DbUnitOfWork unit(Work(), true);
        ASSERT_TRUE(unit);
        Capture(Work(), sent);
        namespace Sql = ReceiptSql;
        // never builds an insert into a table that does not exist. Every row here exists, so any
        // call to it would fail its UpsertRow.
        auto never = [] { return std::string("INSERT INTO nowhere VALUES (1)"); };
        // Each UpsertRow sends its probe and then, because the row exists, the update. 11 upserts
        // (one main cash, three tables times three legs, and one package) give the 22 captured
        // statements.
        ASSERT_TRUE(ReceiptStore::UpsertRow(
            Work(), Sql::ProbeMainCash(id), [&] { return Sql::UpdateMainCash(order, id, stamp); }, never));
        for (int32_t k = 1; k <= 3; ++k) {
            ASSERT_TRUE(ReceiptStore::UpsertRow(
                Work(), Sql::ProbeLeg("ReceiptDetail", id, k),
                [&] { return Sql::UpdateDetail(order, id, k, stamp); }, never));
            ASSERT_TRUE(ReceiptStore::UpsertRow(
                Work(), Sql::ProbeLeg("ReceiptDetailCash", id, k),
                [&] { return Sql::UpdateDetailCash(order, id, k, stamp); }, never));
            ASSERT_TRUE(ReceiptStore::UpsertRow(
                Work(), Sql::ProbeLeg("ReceiptDispatch", id, k),
                [&] { return Sql::UpdateDispatch(order, id, k, stamp); }, never));
        }
        ASSERT_TRUE(ReceiptStore::UpsertRow(
            Work(), Sql::ProbePackage(id), [&] { return Sql::UpdatePackage(order, id, stamp); }, never));
        ASSERT_TRUE(unit.Commit());
    }
    Work().SetStatementFault(nullptr);
    EXPECT_EQ(sent.size(), 22u);
    EXPECT_FALSE(AnyContains(sent, "INSERT"));
    EXPECT_EQ(w->TableCounts(false), (Counts{1, 1, 3, 3, 3, 1}));
    ExpectSameOrder(order, Loaded(id));
    EXPECT_EQ(Loaded(id).cash.toTrustPayDate.Format(), "2026-12-09 00:00:00");

    // A probe that fails fails the write.
    DbUnitOfWork unit(Work(), true);
    // A probe that cannot run fails the call, and neither builder's statement counts as success.
    EXPECT_FALSE(ReceiptStore::UpsertRow(
        Work(), " SELECT ReceiptID From NoSuchTable WHERE ReceiptID = 1 ",
        [] { return std::string("SELECT 1"); }, [] { return std::string("SELECT 1"); }));
}

TEST_P(ReceiptStoreTest, SavedOrderRecordsThePayersQuickFaresAsHistory) {
    FareHistoryWriter history(w->db->Factory());
    // This store is built on the shared sessions with a FareHistoryWriter. Saves through it record
    // fare rows in KCommon; the writer is waited on with WaitIdle.
    ReceiptStore store(Work(), Common(), w->clock, w->agents, &history, w->riders);
    struct Case {
        int32_t payerSide;
        const char* payerId;
        int expectedRows; // two quick legs of the three
    } cases[] = {{0, "1001", 2}, {1, "2002", 2}, {0, "0", 0}};
    for (const Case& c : cases) {
        OrderReceipt order = SampleOrder(3);
        order.payerSide = c.payerSide;
        (c.payerSide == 0 ? order.sender : order.receiver).custId = c.payerId;
        ASSERT_TRUE(store.SaveNewOrder(order));
        history.WaitIdle();
        EXPECT_EQ(
            w->Count(Catalog::KCommon, std::string("FROM CustQHistoryBaseCost WHERE CustID = ") + c.payerId),
            c.expectedRows)
            << c.payerId;
    }
    EXPECT_EQ(history.Written(), 4u);
    // The last quick leg is leg 3, from the Busan station neighbourhood to the receiver's, and its
    // baseCost is 8000 + 1000 × 2 = 10000.
    EXPECT_EQ(w->Count(Catalog::KCommon,
                       "FROM CustQHistoryBaseCost WHERE CustID = 1001 AND QBaseCost = 10000 AND "
                       "FromDongCode = '2611010100' AND ToDongCode = '2611010200'"),
              1)
        << "the last quick leg's base fare";
}

// EngineParamName gives each instantiation a readable name.
INSTANTIATE_TEST_SUITE_P(Engines, ReceiptStoreTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
