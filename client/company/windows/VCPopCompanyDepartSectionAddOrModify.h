#pragma once

#include "DepartSectionEditor.h"
#include "ListEntry.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The window that adds or renames a department or a section: one edit for the name and one button. It
// closes with OK once the change is made; after a refusal or a failure it stays open with the name.
// User-interface thread only.
class VCPopCompanyDepartSectionAddOrModify : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Rename };

    // `parentId`: the company (departments) or the department (sections); `current` the one renamed.
    VCPopCompanyDepartSectionAddOrModify(DepartSectionEditor& editor, OrgUnit kind, Mode mode,
                                         int32_t parentId, const ListEntry& current = {},
                                         QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* ActionButton() const { return m_action; }
    DepartSectionEditor::Result LastResult() const { return m_result; }

    // The button: adds or renames with the edit's text.
    void Apply();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DepartSectionEditor& m_editor;
    OrgUnit m_kind;
    Mode m_mode;
    int32_t m_parentId;
    ListEntry m_current;
    QLineEdit* m_name;
    QPushButton* m_action;
    DepartSectionEditor::Result m_result = DepartSectionEditor::Result::Nothing;
};
