#pragma once

#include "FavoriteAddrBook.h"
#include "FavoriteAddrCsv.h"
#include "FavoriteAddrForm.h"

#include <QDialog>

#include <optional>
#include <thread>
#include <vector>

class IF_Delegator;
class IFMessenger;
class QLineEdit;
class QPushButton;
class ReportGrid;
class SharedSessions;

// "자주 사용하는 주소": the favourite-address list of the signed-in user (FavoriteOwner::For), with add,
// change and remove, a quick-find filter over the rows and CSV import and export.
//
// How an opener (an address page) uses it: create it modally on demand, optionally with an IF_Delegator,
// and exec() it. A double click on a row, or Enter on it, chooses that entry: the window keeps it in
// Chosen(), calls the delegator's Invoke() exactly once, and closes with Accepted. Closed any other way,
// exec() returns Rejected and Chosen() is empty. The page then takes the entry's neighbourhood, lot
// numbers, mountain flag, detailed address and coordinates.
//
// The list is read when the window is shown and after every add, change, remove and import, whatever the
// outcome. Each button is disabled while its action runs. The import runs on a thread of its own with
// private sessions; the window stays responsive and reports when it is done.
// User-interface thread only.
class VCPopCmpFavoriteAddr : public QDialog {
    Q_OBJECT
public:
    VCPopCmpFavoriteAddr(SharedSessions& sessions, FavoriteOwner owner, IFMessenger& messenger,
                         FavoriteDongFinder finder, IF_Delegator* chosen = nullptr,
                         QWidget* parent = nullptr);
    ~VCPopCmpFavoriteAddr() override;

    const std::optional<FavoriteAddr>& Chosen() const { return m_chosen; }

    // Clears the grid and fills it from the list statement.
    void Reload();
    void Add();
    void Change();
    void Remove();
    // Chooses the entry of a row on screen (quick-find may hide rows).
    void ChooseRow(int row);
    // Writes the rows read last (all of them, whatever quick-find shows) as a CSV file; false when the file
    // cannot be written (the user is told).
    bool ExportTo(const QString& path);
    // Starts the import of a CSV file; importFinished follows on this thread.
    void ImportFrom(const QString& path);

    ReportGrid* List() const { return m_list; }
    QLineEdit* FilterEdit() const { return m_filter; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* ChangeButton() const { return m_change; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* ImportButton() const { return m_import; }
    QPushButton* ExportButton() const { return m_export; }
    const std::vector<FavoriteAddr>& Entries() const { return m_entries; }

signals:
    void importFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const FavoriteAddr* Focused() const;
    void OnImported(const FavoriteAddrCsv::Outcome& outcome);
    void ExportClicked();
    void ImportClicked();

    SharedSessions& m_sessions;
    FavoriteAddrBook m_book;
    IFMessenger& m_messenger;
    FavoriteDongFinder m_finder;
    IF_Delegator* m_delegator;
    bool m_reported = false;
    std::optional<FavoriteAddr> m_chosen;
    std::vector<FavoriteAddr> m_entries;
    ReportGrid* m_list;
    QLineEdit* m_filter;
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_remove;
    QPushButton* m_import;
    QPushButton* m_export;
    std::thread m_importer;
};
