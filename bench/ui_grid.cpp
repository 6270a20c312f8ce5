// Report grid speed with a long order list: filling 100,000 rows of ten cells, and one keystroke in
// the grid's quick-find edit. Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "NS_RecordItem.h"
#include "ReportGrid.h"
#include "window_bench.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace NS_RecordItem;

namespace {

// Used as the reserve size, the loop bound in MakeEntries and the reported rows counter.
constexpr int kRows = 100000;

// One order as the data layer reads it.
struct Entry {
    int64_t receiptId;
    std::string invoice;
    std::string sender;
    std::string senderPhone;
    std::string receiver;
    std::string receiverPhone;
    int32_t totalCost;
    std::string from;
    std::string to;
    std::string orderTime;
};

// The seed is fixed, so every run builds the same 100,000 entries. Each field takes its random
// draws in turn, so reordering or adding a draw changes every later field and row.
std::vector<Entry> MakeEntries() {
    const std::array<const char*, 12> family = {"김", "이", "박", "최", "정", "강",
                                                "조", "윤", "장", "임", "한", "오"};
    const std::array<const char*, 10> given = {"민준", "서연", "지호", "수아", "예준",
                                               "하은", "도윤", "지우", "시우", "서준"};
    const std::array<const char*, 8> places = {
        "서울 강남구 역삼동", "부산 해운대구 우동", "대전 유성구 봉명동", "대구 중구 동인동",
        "광주 서구 치평동",   "인천 연수구 송도동", "수원 팔달구 인계동", "울산 남구 삼산동"};
    std::vector<Entry> entries;
    entries.reserve(kRows);
    uint32_t seed = 12345;
    // A linear congruential step that wraps modulo 2^32 through unsigned overflow. It returns bits
    // 8 to 31, a value from 0 to 16,777,215.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    char buffer[64];
    for (int i = 0; i < kRows; ++i) {
        Entry e;
        // Ids run consecutively from 202400000000 to 202400099999, so they are unique and need 64
        // bits.
        e.receiptId = 202400000000 + i;
        std::snprintf(buffer, sizeof buffer, "%03u-%03u-%06u", next() % 1000, next() % 1000,
                      next() % 1000000);
        e.invoice = buffer;
        // Sender and receiver each draw 김 with a chance of about 1 in 12, so a row has it in
        // either name about 1 - (11/12)^2 ≈ 16% of the time.
        e.sender = std::string(family[next() % family.size()]) + given[next() % given.size()];
        std::snprintf(buffer, sizeof buffer, "010-%04u-%04u", next() % 10000, next() % 10000);
        e.senderPhone = buffer;
        e.receiver = std::string(family[next() % family.size()]) + given[next() % given.size()];
        std::snprintf(buffer, sizeof buffer, "010-%04u-%04u", next() % 10000, next() % 10000);
        e.receiverPhone = buffer;
        // Costs fall between 5,000 and 99,999.
        e.totalCost = static_cast<int32_t>(5000 + next() % 95000);
        e.from = places[next() % places.size()];
        e.to = places[next() % places.size()];
        // Days are capped at 28, so every month gets a valid date.
        std::snprintf(buffer, sizeof buffer, "2024-%02u-%02u %02u:%02u", 1 + next() % 12, 1 + next() % 28,
                      next() % 24, next() % 60);
        e.orderTime = buffer;
        entries.push_back(std::move(e));
    }
    return entries;
}

// The order list's row: ten cells in column order.
class RCBenchOrder : public ReportRecord {
public:
    // Receipt ids exceed the int32 range, so they take a big-integer cell. The cost goes in as a
    // double.
    explicit RCBenchOrder(const Entry& e) {
        AddItem<RIBigInt>(e.receiptId);
        AddItem<RIText>(std::string_view(e.orderTime));
        AddItem<RIText>(std::string_view(e.invoice));
        AddItem<RIText>(std::string_view(e.sender));
        AddItem<RIPhone>(std::string_view(e.senderPhone));
        AddItem<RIText>(std::string_view(e.receiver));
        AddItem<RIPhone>(std::string_view(e.receiverPhone));
        AddItem<RIText>(std::string_view(e.from));
        AddItem<RIText>(std::string_view(e.to));
        AddItem<RICost>(double(e.totalCost));
    }
};

// The enumerators run from 0 to 9 in the same order as the cells added in RCBenchOrder. They serve
// as column ids in AddColumn and SetSortOrder.
enum Column { ReceiptId, OrderTime, Invoice, Sender, SenderPhone, Receiver, ReceiverPhone, From, To, Total };

// A window with the grid and its quick-find edit, laid out as the order list page has them.
struct GridWindow {
    // All widgets are parented to window, so they are destroyed with it. The events are processed
    // after show, so the first layout is done before any timed work.
    GridWindow() {
        auto* layout = new QVBoxLayout(&window);
        filter = new QLineEdit(&window);
        grid = new ReportGrid(&window);
        layout->addWidget(filter);
        layout->addWidget(grid);
        // The hidden columns still hold cells, and the two phone columns are used as sort keys in
        // Fill.
        grid->AddColumn(ReceiptId, QStringLiteral("ReceiptID"), 50).SetVisible(false);
        grid->AddColumn(OrderTime, QStringLiteral("주문시각"), 90).SetAlignment(Qt::AlignCenter);
        grid->AddColumn(Invoice, QStringLiteral("송장"), 80).SetAlignment(Qt::AlignCenter);
        grid->AddColumn(Sender, QStringLiteral("보낸고객"), 100);
        grid->AddColumn(SenderPhone, QStringLiteral("휴대전화"), 80).SetVisible(false);
        grid->AddColumn(Receiver, QStringLiteral("받는고객"), 100);
        grid->AddColumn(ReceiverPhone, QStringLiteral("휴대전화"), 80).SetVisible(false);
        grid->AddColumn(From, QStringLiteral("출발지"), 80);
        grid->AddColumn(To, QStringLiteral("도착지"), 80);
        grid->AddColumn(Total, QStringLiteral("총요금"), 80).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->SetMultilineRows(true);
        grid->ShowFooter(true);
        // This ties the edit to the grid's quick-find, so key events sent to filter drive the
        // filtering.
        grid->SetFilterEdit(filter);
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
    }

    // This assumes the grid holds no records yet. Otherwise the rows accumulate, which is why
    // every caller that fills again first calls RemoveAllRecords.
    void Fill(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            grid->AddRecord<RCBenchOrder>(e);
        }
        // Order time is the first key, with the sender, the receiver and their phones breaking
        // ties.
        grid->SetSortOrder({{OrderTime, true},
                            {Sender, false},
                            {SenderPhone, false},
                            {Receiver, false},
                            {ReceiverPhone, false}});
        grid->Populate();
        QApplication::processEvents(); // layout and paint
    }

    // sendEvent delivers press and release at once. The events are then processed so that work the
    // keystroke queued finishes inside the timed region. Typed characters pass Key_unknown with
    // text, and Backspace passes an empty text.
    void Key(const QString& text, Qt::Key key = Qt::Key_unknown) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(filter, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(filter, &release);
        QApplication::processEvents();
    }

    QWidget window;
    QLineEdit* filter;
    ReportGrid* grid;
};

// This is a function-local static built on the first call and shared by every benchmark in the
// process.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

// Adding 100,000 order rows, sorting them by the order list's five keys and showing them.
void BM_GridFill100k(benchmark::State& state) {
    // One window serves all iterations.
    GridWindow w;
    const auto& entries = Entries();
    for (auto _ : state) {
        w.Fill(entries);
        // Removing the rows and their follow-up events is untimed, so each iteration measures only
        // the fill.
        state.PauseTiming();
        w.grid->RemoveAllRecords();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_GridFill100k)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The first keystroke into the quick-find edit of a full 100,000-row grid (a family name that about
// one row in six contains).
void BM_GridFilterKeystroke(benchmark::State& state) {
    // The grid is filled once. Each iteration clears the edit untimed, which brings back the full
    // list before the timed keystroke.
    GridWindow w;
    w.Fill(Entries());
    for (auto _ : state) {
        state.PauseTiming();
        w.filter->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        w.Key(QStringLiteral("김"));
    }
    // This is the count after the last keystroke, i.e. the rows matching 김.
    state.counters["shown"] = w.grid->GetRowCount();
}
BENCHMARK(BM_GridFilterKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same keystroke right after the grid was filled, while no row has its quick-find text yet.
void BM_GridFilterFirstKeystrokeAfterFill(benchmark::State& state) {
    // Each iteration refills a fresh grid untimed, so every timed keystroke meets newly added
    // rows. The count is fixed at five because each refill is slow.
    GridWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        w.filter->clear();
        // The edit is emptied before refilling, so the new rows are not populated under the old
        // filter text.
        w.grid->RemoveAllRecords();
        w.Fill(Entries());
        state.ResumeTiming();
        w.Key(QStringLiteral("김"));
    }
    state.counters["shown"] = w.grid->GetRowCount();
}
BENCHMARK(BM_GridFilterFirstKeystrokeAfterFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A following keystroke that narrows the rows already shown ("김" then "서").
void BM_GridFilterNarrowingKeystroke(benchmark::State& state) {
    GridWindow w;
    w.Fill(Entries());
    for (auto _ : state) {
        state.PauseTiming();
        // The first character is set untimed. The timed key adds 서 to it and narrows the rows 김
        // already left.
        w.filter->setText(QStringLiteral("김"));
        QApplication::processEvents();
        state.ResumeTiming();
        w.Key(QStringLiteral("서"));
    }
    state.counters["shown"] = w.grid->GetRowCount();
}
BENCHMARK(BM_GridFilterNarrowingKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Backspace from one character back to the whole list.
void BM_GridFilterBackspace(benchmark::State& state) {
    GridWindow w;
    w.Fill(Entries());
    for (auto _ : state) {
        state.PauseTiming();
        w.filter->setText(QStringLiteral("김"));
        // This moves the cursor after 김 without selecting, so Backspace deletes it and empties the
        // filter.
        w.filter->end(false);
        QApplication::processEvents();
        state.ResumeTiming();
        w.Key(QString(), Qt::Key_Backspace);
    }
    state.counters["shown"] = w.grid->GetRowCount();
}
BENCHMARK(BM_GridFilterBackspace)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

// window_bench::Main picks the platform before making the QApplication, then runs the registered
// benchmarks.
int main(int argc, char** argv) {
    return window_bench::Main(argc, argv);
}
