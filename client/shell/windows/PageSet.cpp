#include "PageSet.h"

#include "AppConfig.h"
#include "CMainFrame.h"
#include "CParceloView.h"
#include "FrameServices.h"
#include "OrderReceipt.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "SessionFactory.h"
#include "VCDepartSectionSelector.h"
#include "VCMiniAgentSelector.h"
#include "VCMiniCCM.h"
#include "VCMiniCMPInfo.h"
#include "VCMiniCmpOrderNew.h"
#include "VCMiniCompanyAdjust.h"
#include "VCMiniCompanyUserMng.h"
#include "VCMiniConfig.h"
#include "VCMiniDongFinder.h"
#include "VCMiniFavoriteAddr.h"
#include "VCMiniOrderState.h"
#include "VCMiniPathSelector.h"
#include "VCMiniPhoneFinder.h"

// Adding a page:
//  1. Write it in its subsystem's windows/ folder as a widget constructed with what it needs: the shared
//     objects (services below), or IFPageFrame& when it uses the frame (notices, page switching, kept
//     windows, the link, the fare-history writer, the order-replaced signal). Its target links the core
//     targets it needs and parcelo_pages, nothing above.
//  2. Add its target to the page targets that shell/windows/CMakeLists.txt links.
//  3. Add one line below: view.AddPage(PageId::..., new VCMini...(pages, &view)).
// Adding a kept pop-up window is the same, with frame.AddKeptWindow(KeptWindowId::..., new VCMini...(pages,
// &frame)) below; the pages that open it take it with pages.Kept<T>(id).
void CreatePageSet(CMainFrame& frame) {
    IFPageFrame& pages = frame.Pages();
    FrameServices& services = pages.Services();
    CParceloView& view = *frame.GetView();
    DBSession& common = services.sessions.CommonSession();

    view.AddPage(PageId::OrderState, new VCMiniOrderState(pages, &view));
    view.AddPage(PageId::NewOrder,
                 new VCMiniCmpOrderNew(pages, services.config.CallCentreTelephone(), &view));
    view.AddPage(PageId::Settings, new VCMiniConfig(common, services.login, services.messenger, &view));
    view.AddPage(PageId::CompanyInfo,
                 new VCMiniCMPInfo(services.sessions, services.clock, services.companies, services.login,
                                   services.messenger, services.config.CallCentreTelephone(), &view));
    view.AddPage(PageId::Departments,
                 new VCMiniCompanyUserMng(common, services.login, services.messenger, &view));
    view.AddPage(PageId::Points, new VCMiniCCM({services.sessions, services.login, services.messenger,
                                                services.clock, services.reference},
                                               &view));
    {
        // The settlement page keeps the order store of its detail window; a copied order goes to New order.
        auto store =
            std::make_unique<ReceiptStore>(services.sessions.WorkSession(), common, services.clock,
                                           services.reference.agents, &pages.FareHistory(), pages.Riders());
        auto* settlement = new VCMiniCompanyAdjust(
            {services.sessions, services.login, services.companyGroup, services.messenger, services.clock},
            {*store, services.messenger, services.reference.carTypes,
             [&pages](const OrderReceipt& order) {
                 pages.Services().order = order;
                 pages.AnnounceOrderReplaced();
                 pages.ShowPage(PageCommand::NewOrder);
             }},
            &view);
        settlement->AdoptStore(std::move(store));
        view.AddPage(PageId::CompanySettlement, settlement);
    }

    DBSession& work = services.sessions.WorkSession();
    frame.AddKeptWindow(KeptWindowId::DongFinder, new VCMiniDongFinder(work, &frame));
    frame.AddKeptWindow(KeptWindowId::FavoriteAddr,
                        new VCMiniFavoriteAddr(common, services.messenger, &frame));
    frame.AddKeptWindow(KeptWindowId::PhoneFinder, new VCMiniPhoneFinder(common, services.clock, &frame));
    frame.AddKeptWindow(KeptWindowId::AgentSelector,
                        new VCMiniAgentSelector(services.reference.agents, &frame));
    frame.AddKeptWindow(KeptWindowId::PathSelector,
                        new VCMiniPathSelector(services.reference.carTypes, &frame));

    frame.SetDepartSectionSelector([&common, &login = services.login](QWidget* parent) {
        VCDepartSectionSelector chooser(common, login, parent);
        if (chooser.exec() != QDialog::Accepted) {
            return DepartSectionChoice::Closed;
        }
        return chooser.ManageRequested() ? DepartSectionChoice::Manage : DepartSectionChoice::Chosen;
    });
}
