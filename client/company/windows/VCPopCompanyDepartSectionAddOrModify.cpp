/*
 * A modal editor with a single name field and an action button, used to add a department or
 * location or to rename an existing one. The constructor chooses the title and button label from
 * the kind and mode, and in Rename mode it pre-fills the current name. Both a click and Return
 * call Apply. Apply passes the text to the shared DepartSectionEditor and closes the dialog with
 * accept only when the editor reports Done.
 */
#include "VCPopCompanyDepartSectionAddOrModify.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The title pair is chosen by kind: only Department uses the first pair, and every other kind uses
// the second.
QString Title(OrgUnit kind, VCPopCompanyDepartSectionAddOrModify::Mode mode) {
    const bool add = mode == VCPopCompanyDepartSectionAddOrModify::Mode::Add;
    if (kind == OrgUnit::Department) {
        return add ? QStringLiteral("부서 추가") : QStringLiteral("부서 수정");
    }
    return add ? QStringLiteral("위치 추가") : QStringLiteral("위치 수정");
}

} // namespace

VCPopCompanyDepartSectionAddOrModify::VCPopCompanyDepartSectionAddOrModify(DepartSectionEditor& editor,
                                                                           OrgUnit kind, Mode mode,
                                                                           int32_t parentId,
                                                                           const ListEntry& current,
                                                                           QWidget* parent)
    : QDialog(parent), m_editor(editor), m_kind(kind), m_mode(mode), m_parentId(parentId),
      m_current(current) {
    setObjectName(QStringLiteral("VCPopCompanyDepartSectionAddOrModify"));
    setWindowTitle(Title(kind, mode));
    auto* layout = new QHBoxLayout(this);
    m_name = new QLineEdit(this);
    m_action = new QPushButton(mode == Mode::Add ? QStringLiteral("추가") : QStringLiteral("수정"), this);
    // With auto-default off there is no default button, so Return in the edit calls Apply only
    // through returnPressed and not a second time as a button click.
    m_action->setAutoDefault(false);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_action);
    // Add mode starts with an empty edit, and current is never read in that mode.
    if (mode == Mode::Rename) {
        m_name->setText(QString::fromStdString(current.name));
    }
    connect(m_action, &QPushButton::clicked, this, &VCPopCompanyDepartSectionAddOrModify::Apply);
    connect(m_name, &QLineEdit::returnPressed, this, &VCPopCompanyDepartSectionAddOrModify::Apply);
    setMinimumWidth(300);
}

void VCPopCompanyDepartSectionAddOrModify::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_name->setFocus(Qt::OtherFocusReason); // typing goes straight into the name
}

void VCPopCompanyDepartSectionAddOrModify::Apply() {
    const std::string name = m_name->text().toStdString();
    // The result is stored before accept, so after exec returns the caller can read LastResult to
    // learn whether the change was refused or failed.
    m_result = m_mode == Mode::Add ? m_editor.Add(m_kind, m_parentId, name)
                                   : m_editor.Rename(m_kind, m_parentId, m_current.id, name);
    if (m_result == DepartSectionEditor::Result::Done) {
        accept();
    }
}
