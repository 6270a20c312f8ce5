#include "PageSet.h"

#include "CMainFrame.h"
#include "CParceloView.h"
#include "FrameServices.h"

void CreatePageSet(CMainFrame& frame, CParceloView& view, FrameServices& services) {
    // Each work page is added here as `view.AddPage(PageId::..., new VCMini...(services, &view))` once it
    // exists, and the kept pop-up windows (dong finder, favourite addresses, phone finder, centre
    // selector, route chooser) are made here beside them.
    (void)frame;
    (void)view;
    (void)services;
}
