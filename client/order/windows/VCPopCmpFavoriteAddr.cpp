/*
 * Shows the signed-in user's favourite addresses, lets them be added, changed, removed, imported
 * and exported, and hands a chosen one to the opener. m_entries holds the list read last by
 * Reload, and each grid record keeps an index into it, so Focused, ChooseRow and ExportTo all go
 * through m_entries. Every action reloads it afterwards. Add and Change open the new and modify
 * forms modally on the shared work session, while Remove goes through the book. The import runs on
 * m_importer with private sessions and a book of its own, then returns its outcome to OnImported
 * by a queued call on this window's thread.
 */
#include "VCPopCmpFavoriteAddr.h"

#include "FinderKeys.h"
#include "IFMessenger.h"
#include "IF_Delegator.h"
#include "NS_RecordItem.h"
#include "ReportGrid.h"
#include "SessionFactory.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <fstream>

namespace {

// Column ids in the same order as the items RCFavoriteAddr adds.
enum Column { kId, kAlias, kAddress };

// A row of the list: the entry's key, alias and address; it knows where its entry is.
class RCFavoriteAddr : public ReportRecord {
public:
    // Each row shows the text built by the entry's AddressText. The index is what maps a grid row
    // back into m_entries.
    RCFavoriteAddr(const FavoriteAddr& e, size_t index) : m_index(index) {
        AddItem<NS_RecordItem::RIInt>(static_cast<double>(e.UniqueID))->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(e.Alias))->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(e.AddressText()))->SetEditable(false);
    }
    size_t Index() const { return m_index; }

private:
    size_t m_index;
};

// Disables a button for the life of the action and enables it again afterwards.
class Busy {
public:
    // The button is enabled again in the destructor, so every return path out of an action,
    // including an early return, restores it.
    explicit Busy(QPushButton* button) : m_button(button) { m_button->setEnabled(false); }
    ~Busy() { m_button->setEnabled(true); }
    // Copying is deleted so that exactly one destructor re-enables the button.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPushButton* m_button;
};

// Builds the square 32-pixel icon buttons of the top row. With no text on the button, the tip also
// serves as its accessible name. Turning off auto-default stops Enter in the filter or the grid
// from pressing one of these buttons.
QPushButton* IconButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip) {
    auto* button = new QPushButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(32, 32);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

VCPopCmpFavoriteAddr::VCPopCmpFavoriteAddr(SharedSessions& sessions, FavoriteOwner owner,
                                           IFMessenger& messenger, FavoriteDongFinder finder,
                                           IF_Delegator* chosen, QWidget* parent)
    : QDialog(parent), m_sessions(sessions), m_book(sessions.CommonSession(), owner), m_messenger(messenger),
      m_finder(std::move(finder)), m_delegator(chosen) {
    setObjectName(QStringLiteral("VCPopCmpFavoriteAddr"));
    setWindowTitle(QStringLiteral("자주 사용하는 주소"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_add = IconButton(this, QStyle::SP_FileDialogNewFolder, QStringLiteral("추가"));
    m_change = IconButton(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("변경"));
    m_remove = IconButton(this, QStyle::SP_TrashIcon, QStringLiteral("삭제"));
    m_import = IconButton(this, QStyle::SP_DialogOpenButton, QStringLiteral("CSV 가져오기"));
    m_export = IconButton(this, QStyle::SP_DialogSaveButton, QStringLiteral("CSV 내보내기"));
    m_filter = new QLineEdit(this);
    for (QPushButton* b : {m_add, m_change, m_remove}) {
        top->addWidget(b);
    }
    top->addWidget(m_filter, 1);
    top->addWidget(m_import);
    top->addWidget(m_export);
    layout->addLayout(top);

    m_list = new ReportGrid(this);
    m_list->AddColumn(kId, QStringLiteral("AddrID"), 60, false)
        .SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list->AddColumn(kAlias, QStringLiteral("별칭"), 120);
    m_list->AddColumn(kAddress, QStringLiteral("주소"), 320);
    // Quick-find hides rows but leaves m_entries whole, which is why ChooseRow works from the
    // row's record rather than from a position in m_entries.
    m_list->SetFilterEdit(m_filter);
    FinderKeys::Bind(m_filter, m_list);
    m_list->SetFilterHint(QStringLiteral("빠른 찾기"));
    layout->addWidget(m_list, 1);
    resize(560, 420);

    connect(m_add, &QPushButton::clicked, this, &VCPopCmpFavoriteAddr::Add);
    connect(m_change, &QPushButton::clicked, this, &VCPopCmpFavoriteAddr::Change);
    connect(m_remove, &QPushButton::clicked, this, &VCPopCmpFavoriteAddr::Remove);
    connect(m_import, &QPushButton::clicked, this, &VCPopCmpFavoriteAddr::ImportClicked);
    connect(m_export, &QPushButton::clicked, this, &VCPopCmpFavoriteAddr::ExportClicked);
    connect(m_list, &ReportGrid::rowDoubleClicked, this, &VCPopCmpFavoriteAddr::ChooseRow);
    connect(m_list, &ReportGrid::returnPressed, this, [this] { ChooseRow(m_list->GetFocusedRow()); });
}

VCPopCmpFavoriteAddr::~VCPopCmpFavoriteAddr() {
    // A std::thread that is still joinable when destroyed terminates the program, so a running
    // import is waited for here.
    if (m_importer.joinable()) {
        m_importer.join();
    }
}

void VCPopCmpFavoriteAddr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Reload();
}

void VCPopCmpFavoriteAddr::Reload() {
    m_list->RemoveAllRecords();
    m_book.Load(m_entries); // a list that cannot be read shows empty
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_list->AddRecord<RCFavoriteAddr>(m_entries[i], i);
    }
    m_list->Populate();
}

const FavoriteAddr* VCPopCmpFavoriteAddr::Focused() const {
    const auto* record = dynamic_cast<const RCFavoriteAddr*>(m_list->GetFocusedRecord());
    // The pointer points into m_entries, so any Reload, including one triggered when an import
    // ends, can leave it dangling.
    return record ? &m_entries[record->Index()] : nullptr;
}

void VCPopCmpFavoriteAddr::Add() {
    Busy busy(m_add);
    // The form runs modally. The list is reloaded whatever the form did, and focus returns to the
    // grid.
    VCPopCmpFavoriteAddrNew window(m_book, m_sessions.WorkSession(), m_messenger, m_finder, {}, this);
    window.exec();
    Reload();
    m_list->setFocus();
}

void VCPopCmpFavoriteAddr::Change() {
    const FavoriteAddr* focused = Focused();
    if (!focused) {
        return;
    }
    Busy busy(m_change);
    VCPopCmpFavoriteAddrModify window(m_book, m_sessions.WorkSession(), m_messenger, m_finder, *focused,
                                      this);
    window.exec();
    Reload();
}

void VCPopCmpFavoriteAddr::Remove() {
    const FavoriteAddr* focused = Focused();
    if (!focused) {
        return;
    }
    // Taken before asking: an import that ends during the question reloads the list under the pointer.
    const int32_t id = focused->UniqueID;
    focused = nullptr;
    Busy busy(m_remove);
    if (!m_messenger.YesNo(QStringLiteral("선택한 주소를 삭제하시겠습니까?"))) {
        return;
    }
    const bool removed = m_book.Remove(id);
    m_messenger.Ok(removed ? QStringLiteral("선택한 주소가 삭제되었습니다.")
                           : QStringLiteral("선택한 주소를 삭제하지 못하였습니다."));
    Reload();
}

void VCPopCmpFavoriteAddr::ChooseRow(int row) {
    const auto* record = dynamic_cast<const RCFavoriteAddr*>(m_list->GetRowRecord(row));
    // Once m_chosen holds an entry, further choices are ignored, so a second double click can
    // neither replace the entry nor accept again.
    if (!record || m_chosen) {
        return;
    }
    m_chosen = m_entries[record->Index()];
    // m_reported limits Invoke to one call for the life of the window, even if ChooseRow is
    // reached again.
    if (m_delegator && !m_reported) {
        m_reported = true;
        m_delegator->Invoke();
    }
    accept();
}

bool VCPopCmpFavoriteAddr::ExportTo(const QString& path) {
    // The file is truncated so a shorter export leaves no tail from an older file. Binary mode
    // writes the bytes exactly as Write produces them.
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    if (out) {
        FavoriteAddrCsv::Write(out, m_entries);
        out.flush();
    }
    // The stream is checked after writing and flushing, so a failed open and a failed write both
    // show the same message and return false.
    if (!out) {
        m_messenger.Ok(QStringLiteral("파일을 저장하지 못하였습니다.\n%1").arg(path));
        return false;
    }
    return true;
}

void VCPopCmpFavoriteAddr::ExportClicked() {
    Busy busy(m_export);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("CSV 내보내기"), QString(),
                                                      QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty() && ExportTo(path)) {
        // The count is of every entry in m_entries, not just the rows quick-find shows.
        m_messenger.Ok(QStringLiteral("%1건을 저장하였습니다.").arg(m_entries.size()));
    }
}

void VCPopCmpFavoriteAddr::ImportClicked() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("CSV 가져오기"), QString(),
                                                      QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty()) {
        ImportFrom(path);
    }
}

void VCPopCmpFavoriteAddr::ImportFrom(const QString& path) {
    // Assigning a new thread to a joinable std::thread terminates the program, so a finished or
    // running earlier import is joined first.
    if (m_importer.joinable()) {
        m_importer.join();
    }
    // The button and the busy cursor stay that way until OnImported restores them.
    m_import->setEnabled(false);
    setCursor(Qt::BusyCursor);
    const SessionFactory& factory = m_sessions.Factory();
    const FavoriteOwner owner = m_book.Owner();
    // The thread receives only the factory, the owner and a copy of the path. It never touches
    // m_book or the shared sessions, and opens private sessions of its own.
    m_importer = std::thread([this, &factory, owner, file = path.toStdString()] {
        FavoriteAddrCsv::Outcome outcome;
        std::ifstream in(file, std::ios::binary);
        auto work = factory.OpenPrivate(Catalog::QUICKWork);
        auto common = factory.OpenPrivate(Catalog::KCommon);
        // An unreadable file is reported before an unreachable database; in either case nothing is
        // imported.
        if (!in) {
            outcome.status = FavoriteAddrCsv::Outcome::Status::BadFile;
            outcome.error = "the file cannot be read";
        } else if (!work || !common) {
            outcome.status = FavoriteAddrCsv::Outcome::Status::LookupFailed;
            outcome.error = "the database cannot be reached";
        } else {
            FavoriteAddrBook book(*common, owner);
            outcome = FavoriteAddrCsv::Import(in, *work, book);
        }
        // Queued with this window as the context, so OnImported, Reload and the grid updates run
        // on the user-interface thread, not on the importer.
        QMetaObject::invokeMethod(
            this, [this, outcome] { OnImported(outcome); }, Qt::QueuedConnection);
    });
}

void VCPopCmpFavoriteAddr::OnImported(const FavoriteAddrCsv::Outcome& outcome) {
    unsetCursor();
    m_import->setEnabled(true);
    Reload();
    QString footer;
    // The footer lists each skipped line with its line number and reason, one per line; trimmed()
    // below drops the final newline.
    for (const auto& problem : outcome.skipped) {
        footer += QStringLiteral("%1행: %2\n").arg(problem.line).arg(QString::fromStdString(problem.reason));
    }
    // Only the Added status is reported as information with the count added. Every other status is
    // a warning carrying the outcome's error text.
    if (outcome.status == FavoriteAddrCsv::Outcome::Status::Added) {
        m_messenger.Notice(NoticeKind::Info, QStringLiteral("%1건을 가져왔습니다.").arg(outcome.added),
                           outcome.skipped.empty()
                               ? QString()
                               : QStringLiteral("%1행은 건너뛰었습니다.").arg(outcome.skipped.size()),
                           {}, footer.trimmed());
    } else {
        m_messenger.Notice(NoticeKind::Warning,
                           QStringLiteral("가져오지 못하였습니다. 추가된 주소는 없습니다."),
                           QString::fromStdString(outcome.error), {}, footer.trimmed());
    }
    // Emitted after the grid has been reloaded and the user told, so a listener sees the new rows.
    emit importFinished();
}
