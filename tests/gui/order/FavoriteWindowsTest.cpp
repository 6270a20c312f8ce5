// The favourite-address windows: add, change, choose and remove in the list window, its quick-find, CSV
// import and export, and the per-customer destinations; on every available engine.
#include "GuiTestBase.h"

#include "../../order/FavoriteWorld.h"

#include "FavoriteAddrForm.h"
#include "IF_Delegator.h"
#include "MockMessenger.h"
#include "ReportGrid.h"
#include "VCMiniFavoriteAddr.h"
#include "VCPopCmpFavoriteAddr.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QString kNoAddress =
    QStringLiteral("주소가 지정되지 않았습니다.\n주소검색을 통해 주소정보를 입력해주세요");

// Counts the choices a window reports.
struct Opener {
    void Chosen() { ++reports; }
    int reports = 0;
};

// Fixture instantiated once per engine that AvailableEngines() reports. Each test gets a fresh
// world, a stub neighbourhood finder and an active list window for company owner 7, with the
// shared messenger and delegator.
class FavoriteWindowsTest : public GuiTestBase, public ::testing::WithParamInterface<TestEngine> {
protected:
    void SetUp() override {
        world = std::make_unique<FavoriteWorld>(GetParam());
        // The finder answers with 명동 for any text and records what it was given.
        finder = [this](const QString& text, DongRecord& chosen) {
            finderTexts.push_back(text);
            chosen.DongCode = "1114012000";
            chosen.SiDo = "서울특별시";
            chosen.SiGu = "중구";
            chosen.DongName = "명동";
            chosen.lon = 45672000;
            chosen.lat = 13522000;
            return true;
        };
        // The window holds the messenger, finder and delegator that are declared before it.
        // Because members are destroyed in reverse order of declaration, it goes first and never
        // outlives them.
        list = std::make_unique<VCPopCmpFavoriteAddr>(*world->sessions, owner, messenger, finder, &delegator);
        ShowActive(list.get());
    }

    // Reads the caption of one column from each row in the grid's current order. Results therefore
    // reflect whatever the quick-find filter leaves visible.
    QStringList Column(int column) {
        QStringList texts;
        for (int row = 0; row < list->List()->GetRowCount(); ++row) {
            texts << list->List()->GetRowRecord(row)->GetItem(column)->GetCaption();
        }
        return texts;
    }

    const FavoriteOwner owner{FavoriteList::Company, 7};
    std::unique_ptr<FavoriteWorld> world;
    MockMessenger messenger;
    FavoriteDongFinder finder;
    QStringList finderTexts;
    Opener opener;
    // Bound to opener.Chosen, so every choice the window reports shows up as one more
    // opener.reports.
    GCDelegator<Opener> delegator{&opener, &Opener::Chosen};
    std::unique_ptr<VCPopCmpFavoriteAddr> list;
};

TEST_P(FavoriteWindowsTest, AddChangeChooseAndRemove) {
    EXPECT_EQ(list->windowTitle(), QStringLiteral("자주 사용하는 주소"));
    EXPECT_EQ(list->List()->GetRowCount(), 0);

    // Add: confirming without a neighbourhood only tells so; then a full entry with quotes goes in.
    AnswerNextModal<VCPopCmpFavoriteAddrNew>([this](VCPopCmpFavoriteAddrNew* add) {
        EXPECT_EQ(add->windowTitle(), QStringLiteral("자주 사용하는 주소 새로 추가"));
        EXPECT_FALSE(list->AddButton()->isEnabled()); // busy while its window is open
        add->AliasEdit()->setText(QStringLiteral("  O'Neil 본사 "));
        // First confirm with only an alias and no neighbourhood yet. It must produce exactly one
        // message (kNoAddress) and leave the window open.
        add->ConfirmButton()->click();
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].mainInstruction, kNoAddress);
        ASSERT_TRUE(add->isVisible());
        // Runs the stub finder, whose answer becomes the neighbourhood text shown in DongEdit.
        add->SearchButton()->click();
        EXPECT_EQ(add->DongEdit()->text(), QStringLiteral("서울특별시 중구 명동"));
        add->LotMainEdit()->setText("12");
        add->LotSubEdit()->setText("3");
        add->ExtraEdit()->setText(QStringLiteral("'A'동 2층"));
        add->ConfirmButton()->click();
        EXPECT_FALSE(add->isVisible());
    });
    list->AddButton()->click();
    // Once the modal window has closed, the Add button is usable again.
    EXPECT_TRUE(list->AddButton()->isEnabled());
    // Two messages so far: the missing-address warning from the first confirm and the success
    // notice.
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[1].mainInstruction, QStringLiteral("새로운 주소가 추가되었습니다."));
    ASSERT_EQ(list->Entries().size(), 1u);
    const FavoriteAddr added = list->Entries()[0];
    // The alias is stored without its surrounding spaces, while the apostrophe and the quotes in
    // the extra address are kept verbatim.
    EXPECT_EQ(added.Alias, "O'Neil 본사");
    EXPECT_EQ(added.ExtraAddr, "'A'동 2층");
    EXPECT_EQ(added.LON, 45672500); // the lot's own place
    // Column 2 shows the neighbourhood text, then main-sub lot, then the extra address, separated
    // by spaces.
    EXPECT_EQ(Column(2), QStringList{QStringLiteral("서울특별시 중구 명동 12-3 'A'동 2층")});

    // Change the focused row.
    list->List()->SetFocusedRow(0);
    AnswerNextModal<VCPopCmpFavoriteAddrModify>([](VCPopCmpFavoriteAddrModify* change) {
        EXPECT_EQ(change->windowTitle(), QStringLiteral("자주 사용하는 주소 변경"));
        EXPECT_EQ(change->AliasEdit()->text(), QStringLiteral("O'Neil 본사"));
        change->AliasEdit()->setText(QStringLiteral("지점"));
        change->MountainButton()->click();
        change->LotMainEdit()->setText("7");
        change->LotSubEdit()->clear();
        change->ConfirmButton()->click();
    });
    list->ChangeButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, QStringLiteral("기존 주소가 변경되었습니다."));
    ASSERT_EQ(list->Entries().size(), 1u);
    EXPECT_EQ(list->Entries()[0].Alias, "지점");
    EXPECT_EQ(list->Entries()[0].SAN, 1);
    // The latitude no longer equals the finder's 13522000, so the position is recomputed for the
    // changed lot.
    EXPECT_EQ(list->Entries()[0].LAT, 13523000);

    // Without a focused row, remove and change do nothing.
    const size_t told = messenger.shown.size();
    list->List()->SetFocusedRow(-1);
    list->RemoveButton()->click();
    list->ChangeButton()->click();
    EXPECT_EQ(messenger.shown.size(), told);

    // Remove, answered No then Yes.
    list->List()->SetFocusedRow(0);
    // Only the first question is answered No, so the first Remove keeps the entry. The second
    // Remove asks again and the entry is then deleted.
    messenger.answers = {MessageAnswer::No};
    list->RemoveButton()->click();
    EXPECT_EQ(list->Entries().size(), 1u);
    list->RemoveButton()->click();
    EXPECT_EQ(messenger.shown.back().mainInstruction, QStringLiteral("선택한 주소가 삭제되었습니다."));
    EXPECT_TRUE(list->Entries().empty());
    // Adding, changing and removing never count as a choice for the opener.
    EXPECT_EQ(opener.reports, 0);
}

// Answers every question after running `during` (an import that ends while the question is open).
class QuestionMessenger : public MockMessenger {
public:
    // Clears `during` with std::exchange before calling it, so a question asked from inside it
    // cannot run it again. The base class then records and answers as usual.
    MessageAnswer Message(const QString& text, MessageButtons buttons, const QString& title) override {
        if (during) {
            std::exchange(during, nullptr)(); // only while the first question is open
        }
        return MockMessenger::Message(text, buttons, title);
    }
    std::function<void()> during;
};

// The confirmation question is answered only after the window has been reloaded with two more
// rows. The deleted row must be the one identified by UniqueID when asked, not whatever row index
// is focused afterwards.
TEST_P(FavoriteWindowsTest, RemoveDeletesTheRowAskedAboutEvenWhenTheListIsReloadedMeanwhile) {
    // Writes straight to the store for the same owner, bypassing the window.
    FavoriteAddrBook book(world->Common(), owner);
    FavoriteAddr first;
    first.DCode = "1114012000";
    first.Alias = "asked";
    ASSERT_TRUE(book.Add(first));
    QuestionMessenger asking;
    // A null delegator: this window has no opener to report to.
    VCPopCmpFavoriteAddr window(*world->sessions, owner, asking, finder, nullptr);
    ShowActive(&window);
    ASSERT_EQ(window.Entries().size(), 1u);
    const int32_t asked = window.Entries()[0].UniqueID;
    window.List()->SetFocusedRow(0);
    // Runs inside the remove question: adds two rows and reloads, so the grid's rows change while
    // the question is open.
    asking.during = [&] {
        for (const char* alias : {"new one", "new two"}) {
            FavoriteAddr e;
            e.DCode = "2611010200";
            e.Alias = alias;
            ASSERT_TRUE(book.Add(e));
        }
        window.Reload();
    };
    window.RemoveButton()->click();
    std::vector<FavoriteAddr> left;
    ASSERT_TRUE(book.Load(left));
    std::vector<std::string> aliases;
    for (const FavoriteAddr& e : left) {
        EXPECT_NE(e.UniqueID, asked) << "the row asked about is removed";
        aliases.push_back(e.Alias);
    }
    std::sort(aliases.begin(), aliases.end());
    // Sorted first because the load order is not what this checks.
    EXPECT_EQ(aliases, (std::vector<std::string>{"new one", "new two"})) << "no other row is removed";
}

TEST_P(FavoriteWindowsTest, EnterChoosesTheRowAndReportsOnce) {
    FavoriteAddrBook book(world->Common(), owner);
    FavoriteAddr e;
    e.DCode = "2611010200";
    e.DName = "중앙동";
    e.Alias = "부산";
    ASSERT_TRUE(book.Add(e));
    // The entry was added through the book after the window was shown, so the grid must be
    // reloaded to list it.
    list->Reload();
    // From the quick-find field: Down goes into the list, Enter chooses.
    QSignalSpy finished(list.get(), &QDialog::finished);
    Focus(list->FilterEdit());
    // Down in the quick-find field moves focus into the grid and focuses its first row.
    Press(list->FilterEdit(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list->List()->GetView());
    EXPECT_EQ(list->List()->GetFocusedRow(), 0);
    Press(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(list->Chosen());
    EXPECT_EQ(list->Chosen()->Alias, "부산");
    EXPECT_EQ(list->result(), QDialog::Accepted);
    // A second choice leaves reports at 1, so the window reports only its first choice.
    list->ChooseRow(0); // a second choice reports nothing more
    EXPECT_EQ(opener.reports, 1);
}

TEST_P(FavoriteWindowsTest, QuickFindImportAndExport) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in.csv");
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alias,dong_code,lot_main,lot_sub,san,extra_addr\r\n"
               "\xEB\xB3\xB8\xEC\x82\xAC,1114012000,12,3,0,1\xEC\xB8\xB5\r\n" // 본사 / 1층
               "busan,2611010200,0,0,0,\r\n"
               "bad,0000000001,0,0,0,\r\n");
    file.close();
    // Import finishes asynchronously; the test waits up to ten seconds for importFinished before
    // checking the grid.
    QSignalSpy done(list.get(), &VCPopCmpFavoriteAddr::importFinished);
    list->ImportFrom(in);
    ASSERT_TRUE(done.wait(10000));
    ASSERT_EQ(list->List()->GetRowCount(), 2);
    ASSERT_FALSE(messenger.shown.empty());
    EXPECT_EQ(messenger.shown.back().mainInstruction, QStringLiteral("2건을 가져왔습니다."));
    EXPECT_TRUE(messenger.shown.back().footer.startsWith(QStringLiteral("4행:")));

    // Typing narrows the grid to the matching row; column 1 holds the alias.
    Type(list->FilterEdit(), "busan");
    EXPECT_EQ(Column(1), QStringList{"busan"});
    list->FilterEdit()->clear();
    EXPECT_EQ(list->List()->GetRowCount(), 2);

    const QString out = dir.filePath("out.csv");
    // Export writes the same header and row format that import reads.
    ASSERT_TRUE(list->ExportTo(out));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "alias,dong_code,lot_main,lot_sub,san,extra_addr\r\n"));
    // The imported busan row comes back byte for byte as it was written.
    EXPECT_TRUE(bytes.contains("busan,2611010200,0,0,0,\r\n"));
    // An unwritable path makes ExportTo return false rather than throwing.
    EXPECT_FALSE(list->ExportTo(dir.filePath("no/such/folder.csv")));
}

TEST_P(FavoriteWindowsTest, DestinationsOfTheSenderAreChosenOnce) {
    // Customer names are inserted so the window can show receivers by name.
    world->db->Exec(Catalog::KCommon, "INSERT INTO Customer (CustID, CustName) VALUES (1001, '보내는이'), "
                                      "(1003, '받는이'), (1004, '다른이')");
    {
        // The three destination rows are written inside a unit of work on the common session,
        // which ends at the closing brace before the window reads them.
        DbUnitOfWork unit(world->Common(), false);
        FavoriteCustomerAddr d;
        d.FromCustID = 1001;
        d.ToCustID = 1003;
        d.DongCode = "1114012000";
        ASSERT_TRUE(FavoriteCustomerAddrStatements::Add(world->Common(), d, 3));
        d.ToCustID = 1004;
        ASSERT_TRUE(FavoriteCustomerAddrStatements::Add(world->Common(), d, 1));
        d.FromCustID = 1003; // another sender's
        ASSERT_TRUE(FavoriteCustomerAddrStatements::Add(world->Common(), d, 1));
    }
    VCMiniFavoriteAddr window(world->Common(), messenger);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("주소 즐겨찾기 : 도착지"));
    AnswerNextModal<VCMiniFavoriteAddr>([](VCMiniFavoriteAddr* w) {
        ASSERT_EQ(w->List()->GetRowCount(), 2);
        EXPECT_EQ(w->List()->GetRowRecord(0)->GetItem(2)->GetCaption(), QStringLiteral("받는이"));
        w->List()->SetFocusedRow(1);
        // Delete asks the messenger, and the answer leads to removal, leaving only the 받는이 row.
        QTest::keyClick(w->List()->GetView(), Qt::Key_Delete); // asks, then removes
        ASSERT_EQ(w->List()->GetRowCount(), 1);
        w->ChooseRow(0);
        w->ChooseRow(0);
    });
    // Returns true because a row was chosen; Chosen() then holds that row.
    ASSERT_TRUE(window.Show(1001, &delegator));
    EXPECT_EQ(window.Chosen().ToCustID, 1003);
    EXPECT_EQ(opener.reports, 1);
    EXPECT_EQ(messenger.shown.back().mainInstruction, QStringLiteral("선택한 주소가 삭제되었습니다."));
}

INSTANTIATE_TEST_SUITE_P(Engines, FavoriteWindowsTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
