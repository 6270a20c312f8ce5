/*
 * Runs the modal favourite-address dialog that the add and change windows share: it fills the
 * fields from a starting entry and turns them back into an entry on confirm. m_entry is the base
 * record. Fill copies a whole entry into it, SearchAddress replaces only its neighbourhood code,
 * names and coordinates, and Collect puts the edited alias, detailed address, lot numbers and
 * mountain flag on top of it. Confirm turns away an entry without a neighbourhood, uses the lot's
 * own coordinates when the lookup gives nonzero ones, and then passes the entry to the subclass's
 * Write (Add for the new window, Change for the modify window) and reports the outcome.
 */
#include "FavoriteAddrForm.h"

#include "EngineQuery.h"
#include "FavoriteAddrBook.h"
#include "IFMessenger.h"
#include "TrimBlanks.h"
#include "VCMiniDongFinder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shown by Confirm when the collected entry has no neighbourhood; the dialog then stays open.
const QString kNoAddress =
    QStringLiteral("주소가 지정되지 않았습니다.\n주소검색을 통해 주소정보를 입력해주세요");

// Used for the alias and the detailed address only; lot numbers are trimmed as QString in Collect.
std::string Trimmed(const QLineEdit* edit) {
    return TrimBlanks(edit->text().toStdString());
}

} // namespace

// The lambda holds the finder by reference, so the finder must outlive every form that keeps the
// callback. When Show returns false, `chosen` is not touched.
FavoriteDongFinder FinderOf(VCMiniDongFinder& finder) {
    return [&finder](const QString& text, DongRecord& chosen) {
        if (!finder.Show(text)) {
            return false;
        }
        chosen = finder.Chosen();
        return true;
    };
}

FavoriteAddrForm::FavoriteAddrForm(FavoriteAddrBook& book, DBSession& work, IFMessenger& messenger,
                                   FavoriteDongFinder finder, const FavoriteAddr& initial, Texts texts,
                                   QWidget* parent)
    : QDialog(parent), m_book(book), m_work(work), m_messenger(messenger), m_finder(std::move(finder)),
      m_texts(std::move(texts)) {
    setWindowTitle(m_texts.title);
    setModal(true);
    auto* grid = new QGridLayout(this);

    m_alias = new QLineEdit(this);
    m_alias->setMaxLength(FavoriteAddr::kMaxAlias);
    grid->addWidget(new QLabel(QStringLiteral("주소별칭"), this), 0, 0);
    grid->addWidget(m_alias, 0, 1, 1, 4);

    m_search = new QPushButton(QStringLiteral("주소검색"), this);
    // Every button turns auto-default off, so Return in an edit does not press a button; Return in
    // the neighbourhood edit runs the search instead (see the connects below).
    m_search->setAutoDefault(false);
    m_dong = new QLineEdit(this);
    m_dong->setReadOnly(true);
    grid->addWidget(m_search, 1, 0);
    grid->addWidget(m_dong, 1, 1, 1, 4);

    // One validator serves both lot edits and accepts 0 to kMaxLot. An empty field still passes,
    // and Collect reads it as 0.
    auto* digits = new QIntValidator(0, FavoriteAddr::kMaxLot, this);
    m_lotMain = new QLineEdit(this);
    m_lotMain->setValidator(digits);
    m_lotSub = new QLineEdit(this);
    m_lotSub->setValidator(digits);
    m_mountain = new QPushButton(QStringLiteral("산"), this);
    m_mountain->setCheckable(true);
    m_mountain->setAutoDefault(false);
    m_mountain->setToolTip(QStringLiteral("주소번지 내용 중 산 여부를 선택합니다."));
    grid->addWidget(m_mountain, 2, 1);
    grid->addWidget(m_lotMain, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("-"), this), 2, 3);
    grid->addWidget(m_lotSub, 2, 4);

    m_extra = new QLineEdit(this);
    m_extra->setMaxLength(FavoriteAddr::kMaxExtraAddr);
    grid->addWidget(new QLabel(QStringLiteral("상세주소"), this), 3, 0);
    grid->addWidget(m_extra, 3, 1, 1, 4);

    m_confirm = new QPushButton(m_texts.confirm, this);
    m_confirm->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("취소"), this);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 4, 0, 1, 5);

    connect(m_search, &QPushButton::clicked, this, &FavoriteAddrForm::SearchAddress);
    connect(m_dong, &QLineEdit::returnPressed, this, &FavoriteAddrForm::SearchAddress);
    connect(m_confirm, &QPushButton::clicked, this, &FavoriteAddrForm::Confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called last because Fill writes into the widgets created above.
    Fill(initial);
}

void FavoriteAddrForm::Fill(const FavoriteAddr& entry) {
    m_entry = entry;
    m_alias->setText(QString::fromStdString(entry.Alias));
    m_dong->setText(QString::fromStdString(entry.DongText()));
    // A number of 0 or less shows as an empty field, and Collect reads empty back as 0. For
    // example, JibunM -3 shows "" and is saved as 0.
    m_lotMain->setText(entry.JibunM > 0 ? QString::number(entry.JibunM) : QString());
    m_lotSub->setText(entry.JibunS > 0 ? QString::number(entry.JibunS) : QString());
    // Only SAN == 1 checks the toggle. Any other value shows unchecked and is written back as 0.
    m_mountain->setChecked(entry.SAN == 1);
    m_extra->setText(QString::fromStdString(entry.ExtraAddr));
}

FavoriteAddr FavoriteAddrForm::Collect() const {
    // Starting from m_entry carries over the key, neighbourhood and coordinates, which no edit
    // shows.
    FavoriteAddr e = m_entry;
    e.Alias = Trimmed(m_alias);
    e.ExtraAddr = Trimmed(m_extra);
    e.JibunM = m_lotMain->text().trimmed().toInt();
    e.JibunS = m_lotSub->text().trimmed().toInt();
    e.SAN = m_mountain->isChecked() ? 1 : 0;
    return e;
}

void FavoriteAddrForm::SearchAddress() {
    if (!m_finder) {
        return;
    }
    DongRecord chosen;
    // When nothing is chosen, the entry and the shown text stay as they were.
    if (!m_finder(m_dong->text().trimmed(), chosen)) {
        return;
    }
    m_entry.DCode = chosen.DongCode;
    m_entry.SDName = chosen.SiDo;
    m_entry.SGName = chosen.SiGu;
    m_entry.DName = chosen.DongName;
    m_entry.LON = chosen.lon;
    m_entry.LAT = chosen.lat;
    // Alias, lot numbers and detailed address keep whatever the user typed.
    m_dong->setText(QString::fromStdString(m_entry.DongText()));
}

void FavoriteAddrForm::Confirm() {
    // Disabled while the entry is checked and written, so a second click cannot write it twice.
    // Every path out turns it back on.
    m_confirm->setEnabled(false);
    FavoriteAddr entry = Collect();
    if (!entry.HasDong()) {
        m_messenger.Ok(kNoAddress);
        m_confirm->setEnabled(true);
        return;
    }
    {
        // A lot the lot table knows with both coordinates is placed there; otherwise the neighbourhood's
        // stay.
        LookupSession lookup(m_work);
        // Both coordinates must come back nonzero to replace the neighbourhood's own. The lookup
        // session ends at the closing brace, before Write runs.
        double lon = 0.0, lat = 0.0;
        if (lookup &&
            DongLookup::GetLotCoordinates(m_work, entry.DCode, entry.SAN, entry.JibunM, entry.JibunS, lon,
                                          lat) &&
            lon != 0.0 && lat != 0.0) {
            entry.LON = lon;
            entry.LAT = lat;
        }
    }
    // The outcome is told either way. On failure the dialog stays open with the fields as typed,
    // so the user can try again or cancel.
    const bool written = Write(m_book, entry);
    m_messenger.Ok(written ? m_texts.succeeded : m_texts.failed);
    m_confirm->setEnabled(true);
    if (written) {
        accept();
    }
}

VCPopCmpFavoriteAddrNew::VCPopCmpFavoriteAddrNew(FavoriteAddrBook& book, DBSession& work,
                                                 IFMessenger& messenger, FavoriteDongFinder finder,
                                                 const FavoriteAddr& initial, QWidget* parent)
    : FavoriteAddrForm(book, work, messenger, std::move(finder), initial,
                       {QStringLiteral("자주 사용하는 주소 새로 추가"), QStringLiteral("새로 추가"),
                        QStringLiteral("새로운 주소가 추가되었습니다."),
                        QStringLiteral("새로운 주소를 추가하는데 실패하였습니다.")},
                       parent) {
    setObjectName(QStringLiteral("VCPopCmpFavoriteAddrNew"));
}

bool VCPopCmpFavoriteAddrNew::Write(FavoriteAddrBook& book, const FavoriteAddr& entry) {
    // Adds the entry as a new one of the book.
    return book.Add(entry);
}

VCPopCmpFavoriteAddrModify::VCPopCmpFavoriteAddrModify(FavoriteAddrBook& book, DBSession& work,
                                                       IFMessenger& messenger, FavoriteDongFinder finder,
                                                       const FavoriteAddr& entry, QWidget* parent)
    : FavoriteAddrForm(book, work, messenger, std::move(finder), entry,
                       {QStringLiteral("자주 사용하는 주소 변경"), QStringLiteral("변경 적용"),
                        QStringLiteral("기존 주소가 변경되었습니다."),
                        QStringLiteral("기존 주소를 변경하는데 실패하였습니다.")},
                       parent) {
    setObjectName(QStringLiteral("VCPopCmpFavoriteAddrModify"));
}

bool VCPopCmpFavoriteAddrModify::Write(FavoriteAddrBook& book, const FavoriteAddr& entry) {
    // Rewrites the existing entry that m_entry's carried-over key identifies.
    return book.Change(entry);
}
