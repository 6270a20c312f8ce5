/*
 * Collects the Tab-focusable widgets under a root, places each by its rectangle in root
 * coordinates, groups them into rows by vertical overlap and sorts each row by left edge; Chain
 * then links that list with setTabOrder.
 */
#include "VisualTabOrder.h"

#include <QWidget>

#include <algorithm>

namespace {
// Depth-first over child widgets, skipping separate windows and widgets whose focus goes to a
// proxy; a widget that takes Tab is kept and its children are not searched.
void Collect(QWidget* parent, std::vector<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w->isWindow() || w->focusProxy() != nullptr) {
            continue;
        }
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            out.push_back(w);
        } else {
            Collect(w, out);
        }
    }
}
} // namespace

namespace VisualTabOrder {

std::vector<QWidget*> InReadingOrder(QWidget* root) {
    std::vector<QWidget*> widgets;
    Collect(root, widgets);
    struct Placed {
        QWidget* widget;
        QRect rect;
    };
    std::vector<Placed> placed;
    for (QWidget* w : widgets) {
        placed.push_back({w, QRect(w->mapTo(root, QPoint(0, 0)), w->size())});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });
    // Rows: each widget joins the row begun by the first widget it overlaps enough.
    std::vector<std::vector<Placed>> rows;
    // Each widget is compared only with the first widget of the last row. Example: first spans y
    // 10–29 (height 20) and p spans 20–49 (height 30): overlap 29−20 = 9, 18 < 20, so p starts a
    // row; if p spans 15–34, overlap 14, 28 ≥ 20, and it joins.
    for (const Placed& p : placed) {
        bool joined = false;
        if (!rows.empty()) {
            const QRect& first = rows.back().front().rect;
            const int overlap =
                std::min(first.bottom(), p.rect.bottom()) - std::max(first.top(), p.rect.top());
            joined = overlap * 2 >= std::min(first.height(), p.rect.height());
        }
        if (!joined) {
            rows.emplace_back();
        }
        rows.back().push_back(p);
    }
    std::vector<QWidget*> ordered;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
        for (const Placed& p : row) {
            ordered.push_back(p.widget);
        }
    }
    return ordered;
}

void Chain(const std::vector<QWidget*>& widgets) {
    for (size_t i = 1; i < widgets.size(); ++i) {
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    }
}

} // namespace VisualTabOrder
