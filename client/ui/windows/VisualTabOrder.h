#pragma once

#include <vector>

class QWidget;

// Tab order as the eye reads a form: row by row from the top, left to right within a row. Widgets whose
// vertical extents overlap by at least half the smaller height share a row. Positions are those of the
// last layout, so a form is ordered once it is shown. User-interface thread only.
namespace VisualTabOrder {
// The widgets inside `root` that take the focus by Tab (not `root` itself), in reading order; the
// children of a widget that takes the focus itself are its own.
std::vector<QWidget*> InReadingOrder(QWidget* root);
// Makes Tab go from each widget to the next one, in the order given.
void Chain(const std::vector<QWidget*>& widgets);
} // namespace VisualTabOrder
