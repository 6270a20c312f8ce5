/*
 * Builds the departments and locations page: a department grid and a section grid, a read-only
 * field showing the selected department, and add, modify and remove buttons for each kind. Changes
 * go through DepartSectionEditor, which asks and tells through the messenger-backed prompt. Reload
 * refills the departments with signals blocked, restores the focused department, then forces one
 * section fill. OnDepartmentChanged refills the sections only when the focused department really
 * changes.
 */
#include "VCMiniCompanyUserMng.h"

#include "CompanyFills.h"
#include "LoginInfo.h"
#include "ReportGrid.h"
#include "VCPopCompanyDepartSectionAddOrModify.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VCMiniCompanyUserMng::VCMiniCompanyUserMng(DBSession& common, const LoginInfo& login, IFMessenger& messenger,
                                           QWidget* parent)
    : QWidget(parent), m_common(common), m_login(login), m_prompt(messenger), m_editor(common, m_prompt) {
    setObjectName(QStringLiteral("VCMiniCompanyUserMng"));
    auto* layout = new QGridLayout(this);

    auto* departFrame = new QGroupBox(QStringLiteral("부서 목록"), this);
    auto* departLayout = new QVBoxLayout(departFrame);
    m_departments = new ReportGrid(departFrame);
    CompanyFills::SetupDepartmentGrid(*m_departments);
    departLayout->addWidget(m_departments);

    auto* sectionFrame = new QGroupBox(QStringLiteral("위치 목록"), this);
    auto* sectionLayout = new QVBoxLayout(sectionFrame);
    auto* selectedRow = new QHBoxLayout;
    selectedRow->addWidget(new QLabel(QStringLiteral("선택한 부서 :"), sectionFrame));
    m_selected = new QLineEdit(sectionFrame);
    m_selected->setReadOnly(true);
    selectedRow->addWidget(m_selected, 1);
    sectionLayout->addLayout(selectedRow);
    m_sections = new ReportGrid(sectionFrame);
    CompanyFills::SetupSectionGrid(*m_sections);
    sectionLayout->addWidget(m_sections);

    layout->addWidget(departFrame, 0, 0);
    layout->addWidget(sectionFrame, 0, 1);
    layout->addWidget(BuildManageFrame(OrgUnit::Department, QStringLiteral("부서 관리")), 1, 0);
    layout->addWidget(BuildManageFrame(OrgUnit::Section, QStringLiteral("위치 관리")), 1, 1);
    layout->setRowStretch(0, 1);

    connect(m_departments, &ReportGrid::focusedRowChanged, this, &VCMiniCompanyUserMng::OnDepartmentChanged);
}

QWidget* VCMiniCompanyUserMng::BuildManageFrame(OrgUnit kind, const QString& title) {
    auto* frame = new QGroupBox(title, this);
    auto* row = new QHBoxLayout(frame);
    // The kind picks which button set this frame fills; AddButton, ModifyButton and RemoveButton
    // read the same set back.
    Buttons& buttons = kind == OrgUnit::Department ? m_deptButtons : m_sectButtons;
    buttons.add = new QPushButton(QStringLiteral("추가"), frame);
    buttons.modify = new QPushButton(QStringLiteral("수정"), frame);
    buttons.remove = new QPushButton(QStringLiteral("삭제"), frame);
    for (QPushButton* button : {buttons.add, buttons.modify, buttons.remove}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    // Each lambda captures the kind, so one frame's buttons act only on departments or only on
    // sections.
    connect(buttons.add, &QPushButton::clicked, this, [this, kind] { OpenEditor(kind, false); });
    connect(buttons.modify, &QPushButton::clicked, this, [this, kind] { OpenEditor(kind, true); });
    connect(buttons.remove, &QPushButton::clicked, this, [this, kind] { Remove(kind); });
    return frame;
}

QPushButton* VCMiniCompanyUserMng::AddButton(OrgUnit kind) const {
    return ButtonsOf(kind).add;
}
QPushButton* VCMiniCompanyUserMng::ModifyButton(OrgUnit kind) const {
    return ButtonsOf(kind).modify;
}
QPushButton* VCMiniCompanyUserMng::RemoveButton(OrgUnit kind) const {
    return ButtonsOf(kind).remove;
}

void VCMiniCompanyUserMng::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Reload();
}

void VCMiniCompanyUserMng::Reload() {
    // Taken before the fill clears the grid; 0 (no focus) skips the refocus below.
    const int32_t keep = CompanyFills::FocusedEntry(*m_departments).id;
    {
        const QSignalBlocker quiet(m_departments); // one section fill below, not one per row
        CompanyFills::FillDepartmentGrid(*m_departments, m_common, m_login.companyUser.CompanyID);
        if (keep != 0) {
            CompanyFills::FocusId(*m_departments, keep);
        }
    }
    // No department has id -1, so the next call always refills the sections, even for the same
    // department, whose sections may have changed.
    m_shownDepartment = -1;
    OnDepartmentChanged();
}

void VCMiniCompanyUserMng::OnDepartmentChanged() {
    const ListEntry department = CompanyFills::FocusedEntry(*m_departments);
    // The text is updated even when the sections are not refilled.
    m_selected->setText(QString::fromStdString(department.name));
    // Repeated focus signals for the department already shown cost no database read.
    if (department.id == m_shownDepartment) {
        return;
    }
    m_shownDepartment = department.id;
    CompanyFills::FillSectionGrid(*m_sections, m_common, department.id);
}

int32_t VCMiniCompanyUserMng::ParentOf(OrgUnit kind) const {
    // A department belongs to the company; a section belongs to the focused department, which
    // gives 0 when none is focused.
    return kind == OrgUnit::Department ? m_login.companyUser.CompanyID
                                       : CompanyFills::FocusedEntry(*m_departments).id;
}

ListEntry VCMiniCompanyUserMng::Focused(OrgUnit kind) const {
    return CompanyFills::FocusedEntry(kind == OrgUnit::Department ? *m_departments : *m_sections);
}

void VCMiniCompanyUserMng::OpenEditor(OrgUnit kind, bool rename) {
    const ListEntry current = Focused(kind);
    // Adding goes ahead even with no focused row; only renaming needs one.
    if (rename && current.id == 0) {
        return; // nothing to rename
    }
    VCPopCompanyDepartSectionAddOrModify window(m_editor, kind,
                                                rename ? VCPopCompanyDepartSectionAddOrModify::Mode::Rename
                                                       : VCPopCompanyDepartSectionAddOrModify::Mode::Add,
                                                ParentOf(kind), current, this);
    window.exec();
    // Reloads however the window closed, including a cancel, so the grids match the database.
    Reload();
}

void VCMiniCompanyUserMng::Remove(OrgUnit kind) {
    // Every result except Cancelled reloads, so a removal that failed also rereads the lists.
    if (m_editor.Remove(kind, Focused(kind)) != DepartSectionEditor::Result::Cancelled) {
        Reload();
    }
}
