#pragma once

#include <QDialog>

#include <string>

class AgentDirectory;
class QLineEdit;
class QPushButton;
class ReportGrid;

// "센터 선택": chooses a centre of one transport mode from the centre list. The three type buttons
// ("QUICK" 0, "KTX" 1, "BUS" 2) act as one group and refill the list; the "F5" field filters it. A double
// click, Enter or Space on a row takes that centre and closes with OK. Created on first use and kept.
// User-interface thread only.
class VCMiniAgentSelector : public QDialog {
    Q_OBJECT
public:
    enum Column { kCodeColumn = 0, kNameColumn = 1, kShortCodeColumn = 2 };

    explicit VCMiniAgentSelector(const AgentDirectory& centres, QWidget* parent = nullptr);

    // Checks the type's button and lists the centres of that type (0 QUICK, 1 KTX, 2 BUS).
    void SelectType(int type);
    int SelectedType() const { return m_type; }

    // The chosen centre after OK.
    const std::string& ChosenCode() const { return m_code; }
    const std::string& ChosenName() const { return m_name; }

    QPushButton* TypeButton(int type) const { return m_types[type]; }
    ReportGrid* List() const { return m_list; }
    QLineEdit* FilterEdit() const { return m_filter; }

private:
    void ChooseRow(int row);

    const AgentDirectory& m_centres;
    QPushButton* m_types[3];
    ReportGrid* m_list;
    QLineEdit* m_filter;
    int m_type = -1;
    std::string m_code;
    std::string m_name;
};
