/*
 * Drives ReportGrid end to end through its widgets. Records built from RecordItem cells are added,
 * and Populate turns them into rows. The tests then check quick-find filtering through a linked
 * QLineEdit, footer sums, multi-key and header-click sorting, the focused row, the signals for
 * Enter, double click, checks and edits, in-place editors, drop-down constraints, virtual mode,
 * column widths and row heights. The fixture puts a filter edit above the grid in one window with
 * five columns, two of them hidden. The last test checks the grid's own sort against
 * std::stable_sort over the cells' Compare.
 */
#include "ReportGrid.h"
#include "CInt96.h"
#include "FormatMoney.h"
#include "GuiTestBase.h"
#include "NS_RecordItem.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <random>

using namespace NS_RecordItem;

namespace {

// Column ids are also item positions: RCSample adds its cells in this order, and the tests read a
// cell with GetItem and a Column value.
enum Column { Id, Name, Phone, Town, Cost };

// A row as the order lists build theirs.
class RCSample : public ReportRecord {
public:
    // The cells are added in Column order, so GetItem(Id) through GetItem(Cost) find the matching
    // cells.
    RCSample(int64_t id, const char* name, const char* phone, const char* town, double cost) {
        AddItem<RIBigInt>(id);
        AddItem<RIText>(name);
        AddItem<RIPhone>(phone);
        AddItem<RIText>(town);
        AddItem<RICost>(cost);
    }
};

class ReportGridTest : public GuiTestBase {
protected:
    // Built fresh for every test. Id and Phone start hidden, so quick-find skips them until they
    // are shown, and Cost is right-aligned.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        auto* layout = new QVBoxLayout(window.get());
        filter = new QLineEdit(window.get());
        grid = new ReportGrid(window.get());
        layout->addWidget(filter);
        layout->addWidget(grid);
        grid->AddColumn(Id, QStringLiteral("ID"), 50).SetVisible(false);
        grid->AddColumn(Name, QStringLiteral("이름"), 100);
        grid->AddColumn(Phone, QStringLiteral("휴대전화"), 100).SetVisible(false);
        grid->AddColumn(Town, QStringLiteral("지역"), 100);
        grid->AddColumn(Cost, QStringLiteral("요금"), 80).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // Two of the five rows, ids 1 and 3, lie in 서울, and the costs total 12000 + 8500 + 30000 +
    // 4000 + 1500 = 56000. Populate must follow the adds before any rows exist.
    void FillSamples() {
        grid->AddRecord<RCSample>(1, "김민준", "010-1111-2222", "서울 강남구", 12000);
        grid->AddRecord<RCSample>(2, "이서연", "010-3333-4444", "부산 해운대구", 8500);
        grid->AddRecord<RCSample>(3, "김서윤", "02-555-6666", "서울 마포구", 30000);
        grid->AddRecord<RCSample>(4, "박지호", "010-7777-8888", "대전 유성구", 4000);
        grid->AddRecord<RCSample>(5, "Kim Ann", "010-9999-0000", "Seoul", 1500);
        grid->Populate();
    }

    // Reads the Id cell of each visible row in display order, so filtering and sorting show up
    // directly as id lists. The cast holds only for rows built as RCSample.
    std::vector<int64_t> RowIds() const {
        std::vector<int64_t> ids;
        for (int row = 0; row < grid->GetRowCount(); ++row) {
            ids.push_back(static_cast<RIBigInt*>(grid->GetRowRecord(row)->GetItem(Id))->GetValue());
        }
        return ids;
    }

    // Goes through the model's DisplayRole, so the value is the caption as shown, not the cell's
    // raw value.
    QString Caption(int row, int column) const {
        return grid->GetModel()->index(row, column).data(Qt::DisplayRole).toString();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* filter = nullptr;
    ReportGrid* grid = nullptr;
};

// The footer is a separate record with one text cell per column. Its captions are set once, from
// the totals before any filtering. SumColumn must stay at 56000 over all five records while only
// two rows show.
TEST_F(ReportGridTest, FooterSumsStayOverAllRowsWhileQuickFindHidesSome) {
    grid->SetFilterHint(QStringLiteral("조회결과 내 빠른찾기"));
    grid->SetFilterEdit(filter);
    FillSamples();
    auto footer = std::make_unique<ReportRecord>();
    for (int id = Id; id <= Cost; ++id) {
        footer->AddItem<RIText>(QString());
    }
    static_cast<RIText*>(footer->GetItem(Name))
        ->SetValue(QStringLiteral("%1 건").arg(grid->GetRecordCount()));
    static_cast<RIText*>(footer->GetItem(Cost))
        ->SetValue(QString::fromStdString(FormatMoney(grid->SumColumn(Cost))));
    grid->SetFooterRecord(std::move(footer));
    grid->ShowFooter(true);
    ShowActive(window.get());

    EXPECT_EQ(filter->placeholderText(), QStringLiteral("조회결과 내 빠른찾기"));
    Focus(filter);
    // Typing into the linked edit filters the rows as each character arrives.
    Type(filter, QStringLiteral("서울"));
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(grid->SumColumn(Cost), CInt96(56000)) << "sums run over every record";
    EXPECT_EQ(grid->GetFooterRecord()->GetItem(Cost)->GetCaption(), QStringLiteral("56,000"));
    EXPECT_EQ(grid->GetFooterRecord()->GetItem(Name)->GetCaption(), QStringLiteral("5 건"));
    EXPECT_TRUE(grid->IsFooterShown());
}

TEST_F(ReportGridTest, QuickFindMatchesEveryWordInVisibleColumnsIgnoringCase) {
    grid->SetFilterEdit(filter);
    FillSamples();
    ShowActive(window.get());
    const struct {
        const char* text;
        std::vector<int64_t> ids;
    } cases[] = {
        {"김", {1, 3}},        {"kim", {5}},          {"SEOUL", {5}},
        {"김 마포", {3}},      {"  마포   김 ", {3}}, {"010-1111", {}}, // the phone column is hidden
        {"30,000", {3}},                                                // captions as shown, with commas
        {"", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        filter->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(RowIds(), c.ids) << c.text;
    }
    // Typing narrows step by step and deleting widens again.
    Focus(filter);
    // "김서" matches only 김서윤, id 3. Backspace back to "김" brings id 1 back.
    Type(filter, QStringLiteral("김서"));
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{3}));
    Press(filter, Qt::Key_Backspace);
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 3}));
    // Showing a column after Populate brings its captions into the search again.
    grid->FindColumn(Phone)->SetVisible(true);
    filter->setText(QStringLiteral("010-1111"));
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{1})) << "a column shown again is searched again";
}

TEST_F(ReportGridTest, SortListOrdersRowsAsGiven) {
    grid->AddRecord<RCSample>(1, "B", "", "x", 300);
    grid->AddRecord<RCSample>(2, "A", "", "y", 100);
    grid->AddRecord<RCSample>(3, "B", "", "z", 1000);
    grid->AddRecord<RCSample>(4, "A", "", "w", 900);
    grid->AddRecord<RCSample>(5, "B", "", "v", 300);
    // Name ascending, then Cost descending. The A rows come first as 4 (900) and 2 (100), then the
    // B rows as 3 (1000), and 1 and 5, both 300, in the order they were added.
    grid->SetSortOrder({{Name, false}, {Cost, true}});
    grid->Populate();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{4, 2, 3, 1, 5})) << "ties keep the order of adding";
    EXPECT_TRUE(grid->IsSortedDecreasing(Cost));
    EXPECT_FALSE(grid->IsSortedDecreasing(Name));

    // Cost ascending gives 100, 300, 300, 900, 1000, with the tied 1 and 5 kept in adding order.
    grid->SetSortOrder({{Cost, false}});
    grid->Populate();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 1, 5, 4, 3})) << "900 before 1000: numbers, not text";

    // An empty sort list brings back the order in which the records were added.
    grid->SetSortOrder({});
    grid->Populate();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

// The first click on the Cost header sorts ascending: 1500, 4000, 8500, 12000, 30000 gives ids 5,
// 4, 2, 1, 3. The second click reverses that order, and each click emits sortOrderChanged once.
TEST_F(ReportGridTest, HeaderClickSortsByThatColumnThenTheOtherWay) {
    FillSamples();
    ShowActive(window.get());
    QSignalSpy changed(grid, &ReportGrid::sortOrderChanged);
    QHeaderView* header = grid->GetView()->horizontalHeader();
    const int costSection = grid->FindColumn(Cost)->GetIndex();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(costSection) + 5, header->height() / 2));
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{5, 4, 2, 1, 3}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(costSection) + 5, header->height() / 2));
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{3, 1, 2, 4, 5}));
    EXPECT_EQ(changed.count(), 2);
}

// Focus follows the record, not the row index. Row 2 is id 3 in 서울 마포구, so after filtering to 서울
// it becomes row 1, and while it is filtered out nothing is focused.
TEST_F(ReportGridTest, FocusedRowSurvivesFilteringAndCanBeNone) {
    FillSamples();
    ShowActive(window.get());
    EXPECT_EQ(grid->GetFocusedRow(), -1);
    EXPECT_EQ(grid->GetFocusedRecord(), nullptr);
    grid->SetFocusedRow(2);
    ReportRecord* focused = grid->GetFocusedRecord();
    ASSERT_NE(focused, nullptr);
    grid->SetFilterText(QStringLiteral("서울"));
    EXPECT_EQ(grid->GetFocusedRecord(), focused);
    EXPECT_EQ(grid->GetFocusedRow(), 1);
    grid->SetFilterText(QStringLiteral("부산"));
    EXPECT_EQ(grid->GetFocusedRow(), -1) << "a hidden record is not focused";
    grid->SetFilterText(QString());
    // SetFocusedRecord finds the record's current row, which is 2 again once the filter is
    // cleared.
    grid->SetFocusedRecord(focused);
    EXPECT_EQ(grid->GetFocusedRow(), 2);
}

TEST_F(ReportGridTest, EnterAndDoubleClickReportTheRow) {
    FillSamples();
    ShowActive(window.get());
    QSignalSpy enter(grid, &ReportGrid::returnPressed);
    QSignalSpy doubleClick(grid, &ReportGrid::rowDoubleClicked);
    grid->SetFocusedRow(1);
    grid->GetView()->setFocus();
    Press(grid->GetView(), Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
    QTableView* view = grid->GetView();
    // Model row 3 is id 4, so the double-click signal must carry 3.
    const QRect cell = view->visualRect(grid->GetModel()->index(3, grid->FindColumn(Name)->GetIndex()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(doubleClick.count(), 1);
    EXPECT_EQ(doubleClick.at(0).at(0).toInt(), 3);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    // The spy still holds one double click, so the empty space under the rows emitted nothing.
    EXPECT_EQ(doubleClick.count(), 1) << "below the last row is no row";
}

TEST_F(ReportGridTest, CheckCellsToggleWithSpace) {
    // Every cell is text, and only the Name cell gets a checkbox. Space on the current index
    // toggles it, and itemCheckChanged carries the column id as its second argument.
    auto record = std::make_unique<ReportRecord>();
    for (int id = Id; id <= Cost; ++id) {
        record->AddItem<RIText>(QStringLiteral("x"));
    }
    record->GetItem(Name)->SetHasCheckbox(true);
    // AddRecord gives back a pointer to the record the grid now holds, so the test can read the
    // checkbox state afterwards.
    ReportRecord* row = grid->AddRecord(std::move(record));
    grid->Populate();
    ShowActive(window.get());
    QSignalSpy checked(grid, &ReportGrid::itemCheckChanged);
    QTableView* view = grid->GetView();
    view->setFocus();
    view->setCurrentIndex(grid->GetModel()->index(0, grid->FindColumn(Name)->GetIndex()));
    Press(view, Qt::Key_Space);
    EXPECT_TRUE(row->GetItem(Name)->IsChecked());
    ASSERT_EQ(checked.count(), 1);
    EXPECT_EQ(checked.at(0).at(1).toInt(), Name);
}

TEST_F(ReportGridTest, InPlaceEditsGoThroughTheCells) {
    grid->AddRecord<RCSample>(1, "김민준", "", "서울", 100);
    grid->FindColumn(Phone)->SetVisible(true);
    grid->Populate();
    ShowActive(window.get());
    ReportModel* model = grid->GetModel();
    const QModelIndex phone = model->index(0, grid->FindColumn(Phone)->GetIndex());
    // Until AllowEdit(true), setData refuses and the cell keeps its value.
    EXPECT_FALSE(model->setData(phone, QStringLiteral("01012345678"), Qt::EditRole))
        << "editing is off by default";

    grid->AllowEdit(true);
    QSignalSpy changed(grid, &ReportGrid::itemValueChanged);
    QTableView* view = grid->GetView();
    view->setFocus();
    view->setCurrentIndex(phone);
    // F2 opens a line editor inside the viewport. selectAll makes the typed text replace the old
    // value.
    Press(view, Qt::Key_F2);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    Type(editor, QStringLiteral("0212345678"));
    Press(editor, Qt::Key_Return);
    Flush();
    // The ten digits starting with 02 come back split into groups of 2, 4 and 4 by the phone cell,
    // and itemValueChanged fires once.
    EXPECT_EQ(Caption(0, grid->FindColumn(Phone)->GetIndex()), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(changed.count(), 1);

    // A column can refuse edits on its own, even while the grid allows editing.
    grid->FindColumn(Town)->SetEditable(false);
    EXPECT_FALSE(model->setData(model->index(0, grid->FindColumn(Town)->GetIndex()), QStringLiteral("부산"),
                                Qt::EditRole));
    grid->SetFilterText(QStringLiteral("02-1234"));
    // Quick-find matches the caption of the edited value, "02-1234-5678".
    EXPECT_EQ(grid->GetRowCount(), 1) << "quick-find sees the edited value";
}

TEST_F(ReportGridTest, DropDownConstraintsStoreTheEntryValue) {
    // A standalone grid whose only column has two drop-down entries. The cell holds 0, so the
    // combo opens on entry 1, and choosing entry 0 stores 1, which then shows as the mark.
    ReportGrid flags;
    flags.AddColumn(0, QStringLiteral("당일"), 40)
        .AddConstraint(QStringLiteral("예"), 1)
        .AddConstraint(QStringLiteral("아니오"), 0);
    auto record = std::make_unique<ReportRecord>();
    auto* flag = record->AddItem<RIYesNo>(0);
    flags.AddRecord(std::move(record));
    flags.AllowEdit(true);
    flags.Populate();
    flags.resize(200, 120);
    ShowActive(&flags);
    QTableView* view = flags.GetView();
    view->setFocus();
    view->setCurrentIndex(flags.GetModel()->index(0, 0));
    Press(view, Qt::Key_F2);
    auto* combo = view->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 1) << "the entry of the cell's value";
    combo->setCurrentIndex(0);
    Press(combo, Qt::Key_Return); // the delegate commits on Enter, a moment later
    Flush();
    EXPECT_EQ(flag->GetValue(), 1);
    EXPECT_EQ(flags.GetModel()->index(0, 0).data().toString(), QStringLiteral("■"));
}

// In virtual mode there are no records. The callback is asked for captions on demand with the row
// and the column id, Town being 3, and GetFocusedRecord stays null even when a row has focus.
TEST_F(ReportGridTest, VirtualModeAsksForCaptions) {
    int asked = 0;
    grid->SetVirtualMode(
        [&asked](int row, int columnId) {
            ++asked;
            return QStringLiteral("%1/%2").arg(row).arg(columnId);
        },
        100000);
    ShowActive(window.get());
    EXPECT_EQ(grid->GetRowCount(), 100000);
    EXPECT_EQ(Caption(99999, grid->FindColumn(Town)->GetIndex()), QStringLiteral("99999/3"));
    EXPECT_LT(asked, 1000) << "only the rows on screen are asked for";
    grid->SetFocusedRow(500);
    EXPECT_EQ(grid->GetFocusedRow(), 500);
    EXPECT_EQ(grid->GetFocusedRecord(), nullptr);
    // Changing the virtual row count resizes the grid without replacing the callback.
    grid->SetVirtualRowCount(3);
    EXPECT_EQ(grid->GetRowCount(), 3);
}

// The visible column widths must add up to the viewport width exactly, and Name and Town, both
// declared 100 wide, stay equal after stretching.
TEST_F(ReportGridTest, ColumnsShareTheWidthAndHiddenOnesStayHidden) {
    FillSamples();
    ShowActive(window.get());
    QTableView* view = grid->GetView();
    EXPECT_TRUE(view->isColumnHidden(grid->FindColumn(Id)->GetIndex()));
    EXPECT_FALSE(view->isColumnHidden(grid->FindColumn(Name)->GetIndex()));
    int total = 0;
    for (int i = 0; i < grid->GetColumnCount(); ++i) {
        total += view->isColumnHidden(i) ? 0 : view->columnWidth(i);
    }
    EXPECT_EQ(total, view->viewport()->width());
    EXPECT_EQ(view->columnWidth(grid->FindColumn(Name)->GetIndex()),
              view->columnWidth(grid->FindColumn(Town)->GetIndex()));
    EXPECT_EQ(
        grid->GetModel()->headerData(grid->FindColumn(Town)->GetIndex(), Qt::Horizontal, Qt::DisplayRole),
        QStringLiteral("지역"));
}

// Once multiline rows are on, the name containing a newline makes row 0 taller than the
// single-line row 1.
TEST_F(ReportGridTest, MultilineTextMakesTallerRows) {
    grid->AddRecord<RCSample>(1, "가람솔물류\n서울 본사", "", "서울", 100);
    grid->AddRecord<RCSample>(2, "김민준", "", "서울", 100);
    grid->SetMultilineRows(true);
    grid->Populate();
    ShowActive(window.get());
    EXPECT_GT(grid->GetView()->rowHeight(0), grid->GetView()->rowHeight(1));
}

// Random records from a fixed seed give the same data on every run. The expected order comes from
// std::stable_sort with the cells' own Compare, so the grid's order must match it exactly, ties
// included.
TEST_F(ReportGridTest, FastSortAgreesWithCellComparisons) {
    // Every kind of sort key, ties, case, values beyond what a double holds exactly, and missing cells.
    std::mt19937 random(7);
    const QString words[] = {QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("가방"),
                             QStringLiteral("나무"),  QStringLiteral("ÄBC"),   QStringLiteral("äbc"),
                             QStringLiteral(""),      QStringLiteral("Zeta"),  QStringLiteral("가")};
    const int64_t bigs[] = {-3, 0, 9007199254740993, 9007199254740992, -9007199254740993, 42};
    ReportGrid sorted;
    for (int c = 0; c < 7; ++c) {
        sorted.AddColumn(c, QString::number(c), 40);
    }
    for (int i = 0; i < 400; ++i) {
        auto record = std::make_unique<ReportRecord>();
        record->AddItem<RIText>(words[random() % std::size(words)]);
        record->AddItem<RIBigInt>(bigs[random() % std::size(bigs)]);
        record->AddItem<RICostL>(CInt96(bigs[random() % std::size(bigs)]) * 100000);
        // About one date in five is the zero date. The rest fall on 28 to 30 December of 1899,
        // 1900 or 1901, at a random hour.
        record->AddItem<RIDate>(random() % 5 == 0 ? CvOldDateTime()
                                                  : CvOldDateTime(1899 + random() % 3, 12, 28 + random() % 3,
                                                                  random() % 24, 0, 0));
        record->AddItem<RIYesNo>(int(random() % 3));
        record->AddItem<RICost>(double(int(random() % 7) - 3) * 0.75);
        // About a quarter of the records have no seventh cell, so sorting on column 6 meets
        // missing cells.
        if (random() % 4 != 0) {
            record->AddItem(std::make_unique<RIText>(words[random() % std::size(words)])); // handed in
        }
        sorted.AddRecord(std::move(record));
    }
    const std::vector<std::vector<ReportSortKey>> orders = {
        {{0, false}, {1, true}}, {{1, false}, {2, false}},
        {{2, true}, {0, false}}, {{3, false}, {4, true}, {5, false}},
        {{6, true}, {3, true}},  {{5, true}, {6, false}, {0, true}}};
    for (const auto& order : orders) {
        std::vector<ReportRecord*> expected;
        for (int i = 0; i < sorted.GetRecordCount(); ++i) {
            expected.push_back(sorted.GetRecord(i));
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [&order](const ReportRecord* a, const ReportRecord* b) {
                             for (const ReportSortKey& key : order) {
                                 const ReportRecordItem* x = a->GetItem(key.columnId);
                                 const ReportRecordItem* y = b->GetItem(key.columnId);
                                 // A missing cell sorts before a present one: the difference of
                                 // the two presence flags is -1, 0 or 1.
                                 const int result = x && y ? x->Compare(*y) : (x != nullptr) - (y != nullptr);
                                 if (result != 0) {
                                     // A decreasing key flips the result, so the larger cell goes
                                     // first.
                                     return key.decreasing ? result > 0 : result < 0;
                                 }
                             }
                             // Records that are equal on every key return false, so stable_sort
                             // keeps them in adding order, as the grid must too.
                             return false;
                         });
        sorted.SetSortOrder(order);
        // Populate is called again after each SetSortOrder, because the rows are rebuilt only
        // then.
        sorted.Populate();
        for (int row = 0; row < sorted.GetRowCount(); ++row) {
            ASSERT_EQ(sorted.GetRowRecord(row), expected[static_cast<size_t>(row)]) << "row " << row;
        }
    }
}

} // namespace
