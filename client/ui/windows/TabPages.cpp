/*
 * Makes a tab strip that scrolls when crowded and never shortens captions.
 */
#include "TabPages.h"

TabPages::TabPages(QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}
