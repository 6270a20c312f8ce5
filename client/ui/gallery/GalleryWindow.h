#pragma once

#include <QImage>
#include <QWidget>

class CaptionBar;
class NoticePopupList;
class ReportGrid;
class TaskPanel;
class TrayIcon;

// A window that shows every shared widget filled with sample data. User-interface thread only.
class GalleryWindow : public QWidget {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget* parent = nullptr);
    ~GalleryWindow() override;

    // The window with the pop-up windows (notice dialogs, message box, pop-up notice, tray menu)
    // drawn beside it.
    QImage Snapshot();

private:
    QWidget* MakeOrderGrid();
    QWidget* MakeCellGrid();
    QWidget* MakeEdits();
    QWidget* MakeProperties();
    QWidget* MakeTabs();

    TaskPanel* m_menu = nullptr;
    CaptionBar* m_caption = nullptr;
    ReportGrid* m_orders = nullptr;
    NoticePopupList* m_notices = nullptr;
    TrayIcon* m_tray = nullptr;
    QWidget* m_focusDemo = nullptr; // holds the focus in the picture, to show the focus colour
};
