/*
 * Builds the department and section chooser: two grids side by side, a notes frame and two
 * buttons. The section grid follows the focused department through focusedRowChanged. The first
 * department fill runs with the grid's signals blocked and is followed by one explicit section
 * fill; then the login's saved department and section get the focus. Choose stores the focused
 * pair through AccountSettings and accepts, while the manage button accepts with the manage flag
 * set.
 */
#include "VCDepartSectionSelector.h"

#include "AccountSettings.h"
#include "CompanyFills.h"
#include "LoginInfo.h"
#include "ReportGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VCDepartSectionSelector::VCDepartSectionSelector(DBSession& common, LoginInfo& login, QWidget* parent)
    : QDialog(parent), m_common(common), m_login(login) {
    setObjectName(QStringLiteral("VCDepartSectionSelector"));
    setWindowTitle(QStringLiteral("기업 부서/위치 선택"));
    auto* layout = new QGridLayout(this);

    auto* departFrame = new QGroupBox(QStringLiteral("기업 부서"), this);
    auto* departLayout = new QVBoxLayout(departFrame);
    m_departments = new ReportGrid(departFrame);
    CompanyFills::SetupDepartmentGrid(*m_departments);
    departLayout->addWidget(m_departments);

    auto* sectionFrame = new QGroupBox(QStringLiteral("부서 내 위치"), this);
    auto* sectionLayout = new QVBoxLayout(sectionFrame);
    m_sections = new ReportGrid(sectionFrame);
    CompanyFills::SetupSectionGrid(*m_sections);
    sectionLayout->addWidget(m_sections);

    auto* notes = new QGroupBox(QStringLiteral("알고 계시나요?"), this);
    auto* notesLayout = new QVBoxLayout(notes);
    for (const char* note :
         {"혹시 원하는 부서나 위치가 목록에 없으신가요?", "부서나 위치를 관리하는 메뉴를 확인해 보세요",
          "부서나 위치를 추가하거나 변경하신 후에는 환경설정에서 부서와 위치를 선택해 주세요.",
          "퀵 주문을 시작해 주세요."}) {
        notesLayout->addWidget(new QLabel(QString::fromUtf8(note), notes));
    }

    m_choose = new QPushButton(QString::fromUtf8(kChooseText), this);
    m_manage = new QPushButton(QString::fromUtf8(kManageText), this);
    // The manage button is not auto-default, so Enter in the dialog does not press it.
    m_manage->setAutoDefault(false);

    layout->addWidget(departFrame, 0, 0);
    layout->addWidget(sectionFrame, 0, 1);
    layout->addWidget(notes, 1, 0, 1, 2);
    layout->addWidget(m_choose, 2, 0, 1, 2);
    layout->addWidget(m_manage, 3, 0, 1, 2);
    resize(520, 460);

    connect(m_departments, &ReportGrid::focusedRowChanged, this,
            &VCDepartSectionSelector::OnDepartmentChanged);
    connect(m_choose, &QPushButton::clicked, this, &VCDepartSectionSelector::Choose);
    connect(m_manage, &QPushButton::clicked, this, [this] {
        m_manageRequested = true;
        accept();
    });

    {
        // Blocking keeps the fill and the refocus from each refilling the sections; one section
        // fill follows explicitly below.
        const QSignalBlocker quiet(m_departments);
        CompanyFills::FillDepartmentGrid(*m_departments, m_common, m_login.companyUser.CompanyID);
        if (m_login.departmentId != 0) {
            CompanyFills::FocusId(*m_departments, m_login.departmentId);
        }
    }
    // With no focused department this fills the sections of id 0.
    OnDepartmentChanged();
    // Runs only after the sections of the focused department are filled; a saved id missing from
    // them leaves the focus unchanged.
    if (m_login.sectionId != 0) {
        CompanyFills::FocusId(*m_sections, m_login.sectionId);
    }
}

void VCDepartSectionSelector::OnDepartmentChanged() {
    CompanyFills::FillSectionGrid(*m_sections, m_common, CompanyFills::FocusedEntry(*m_departments).id);
}

void VCDepartSectionSelector::Choose() {
    AccountSettings::SetOrderingDepartSection(m_login, CompanyFills::FocusedEntry(*m_departments),
                                              CompanyFills::FocusedEntry(*m_sections));
    accept();
}
