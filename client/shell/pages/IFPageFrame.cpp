#include "IFPageFrame.h"

#include "FrameServices.h"
#include "OrderReceipt.h"

void IFPageFrame::ClearOrder() {
    Services().order = OrderReceipt();
    emit orderReplaced();
}
