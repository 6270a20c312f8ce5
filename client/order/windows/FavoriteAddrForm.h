#pragma once

#include "DongLookup.h"
#include "FavoriteAddr.h"

#include <QDialog>

#include <functional>

class FavoriteAddrBook;
class IFMessenger;
class QLineEdit;
class QPushButton;
class DBSession;

// Opens the neighbourhood finder with a text; true with the chosen neighbourhood, false when none was
// chosen. The address pages hand in the frame's kept VCMiniDongFinder (FinderOf below).
using FavoriteDongFinder = std::function<bool(const QString& text, DongRecord& chosen)>;
class VCMiniDongFinder;
FavoriteDongFinder FinderOf(VCMiniDongFinder& finder);

// The form the add and change windows share: "주소별칭", "주소검색" with the neighbourhood text, lot main
// and sub number, the mountain-lot toggle, "상세주소", the confirm button and "취소". Confirm checks that a
// neighbourhood is set, takes the lot's coordinates when the lot table has them, runs the window's
// operation in a transaction of its own and tells the outcome. Modal; exec() returns Accepted when the
// entry was written.
// User-interface thread only.
class FavoriteAddrForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* AliasEdit() const { return m_alias; }
    QPushButton* SearchButton() const { return m_search; }
    QLineEdit* DongEdit() const { return m_dong; }
    QLineEdit* LotMainEdit() const { return m_lotMain; }
    QLineEdit* LotSubEdit() const { return m_lotSub; }
    QPushButton* MountainButton() const { return m_mountain; }
    QLineEdit* ExtraEdit() const { return m_extra; }
    QPushButton* ConfirmButton() const { return m_confirm; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The entry as the fields hold it now (alias and detailed address trimmed, lot numbers as integers).
    FavoriteAddr Collect() const;
    // "주소검색": the finder with the neighbourhood text; a choice sets the entry's neighbourhood.
    void SearchAddress();
    // The confirm button.
    void Confirm();

protected:
    struct Texts {
        QString title;
        QString confirm;
        QString succeeded;
        QString failed;
    };
    FavoriteAddrForm(FavoriteAddrBook& book, DBSession& work, IFMessenger& messenger,
                     FavoriteDongFinder finder, const FavoriteAddr& initial, Texts texts, QWidget* parent);
    virtual bool Write(FavoriteAddrBook& book, const FavoriteAddr& entry) = 0;

private:
    void Fill(const FavoriteAddr& entry);

    FavoriteAddrBook& m_book;
    DBSession& m_work;
    IFMessenger& m_messenger;
    FavoriteDongFinder m_finder;
    FavoriteAddr m_entry; // key, neighbourhood and coordinates; the edits hold the rest
    Texts m_texts;
    QLineEdit* m_alias;
    QPushButton* m_search;
    QLineEdit* m_dong;
    QLineEdit* m_lotMain;
    QLineEdit* m_lotSub;
    QPushButton* m_mountain;
    QLineEdit* m_extra;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};

// "자주 사용하는 주소 새로 추가": adds an entry, starting from an address (may be empty) such as an address
// page's current one.
class VCPopCmpFavoriteAddrNew : public FavoriteAddrForm {
    Q_OBJECT
public:
    VCPopCmpFavoriteAddrNew(FavoriteAddrBook& book, DBSession& work, IFMessenger& messenger,
                            FavoriteDongFinder finder, const FavoriteAddr& initial = {},
                            QWidget* parent = nullptr);

protected:
    bool Write(FavoriteAddrBook& book, const FavoriteAddr& entry) override;
};

// "자주 사용하는 주소 변경": rewrites one entry of the list.
class VCPopCmpFavoriteAddrModify : public FavoriteAddrForm {
    Q_OBJECT
public:
    VCPopCmpFavoriteAddrModify(FavoriteAddrBook& book, DBSession& work, IFMessenger& messenger,
                               FavoriteDongFinder finder, const FavoriteAddr& entry,
                               QWidget* parent = nullptr);

protected:
    bool Write(FavoriteAddrBook& book, const FavoriteAddr& entry) override;
};
