#pragma once

class CMainFrame;

// Creates the page set in the frame's view (once, right after the frame, before it is first shown), and
// the pop-up windows that are kept for reuse with it. Only pages that exist are added; a menu item whose
// page is not in the set answers "메뉴가 없습니다".
// User-interface thread only.
void CreatePageSet(CMainFrame& frame);
