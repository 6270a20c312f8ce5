#pragma once

#include "CustomerStatements.h"

#include <QDialog>

#include <memory>
#include <vector>

class CustomerLookup;
class DBSession;
class IFClock;
class QLineEdit;
class QPushButton;
class ReportGrid;

// "고객 찾기": the customers holding a phone number, or whose name contains a text, for an address page to
// choose from. "고객 선택(ENTER)", Enter or a double click on a row chooses that customer; "신규(Ctrl+N)"
// makes a new customer with the name and phones the page holds and chooses it. Enter in the "검색(F5)" field
// searches again: by phone when the text is a phone number, otherwise by name. Created on first use and kept.
// User-interface thread only.
class VCMiniPhoneFinder : public QDialog {
    Q_OBJECT
public:
    enum Column {
        kIdColumn = 0,
        kNameColumn,
        kMobileColumn,
        kPhoneColumn,
        kCompanyColumn,
        kWebIdColumn,
    };

    // `common` is the shared common-catalog session; each look-up is one unit of work on it.
    VCMiniPhoneFinder(DBSession& common, const IFClock& clock, QWidget* parent = nullptr);
    ~VCMiniPhoneFinder() override;

    // Opens modally for what the page holds: its list is of the customers holding the mobile number (or,
    // without one, the fixed-line number), or without any phone of those whose name contains the name.
    // True when a customer was chosen; it is then Chosen().
    bool Show(const SideEntry& entered);
    const CustomerListRow& Chosen() const { return m_chosen; }

    // Fills the list for a phone (when not empty) or else a name.
    void Fill(const std::string& phone, const std::string& name);
    // Searches for the field's text.
    void SearchField();
    void ChooseFocused();
    void CreateNew();

    const std::vector<CustomerListRow>& Rows() const { return m_rows; }
    QLineEdit* SearchEdit() const { return m_edit; }
    ReportGrid* List() const { return m_list; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* NewButton() const { return m_new; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChooseRow(int row);

    std::unique_ptr<CustomerLookup> m_customers;
    QLineEdit* m_edit;
    ReportGrid* m_list;
    QPushButton* m_choose;
    QPushButton* m_new;
    SideEntry m_entered;
    std::vector<CustomerListRow> m_rows;
    CustomerListRow m_chosen;
};
