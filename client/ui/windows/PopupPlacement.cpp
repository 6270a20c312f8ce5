/*
 * Keeps dialogs inside the screen area of their owner window and remembers the sizes users give
 * them. Installed as an event filter, it acts on Show and Resize events of QDialog windows and
 * never consumes them. On Show, a remembered size is applied, Place shrinks and centres the
 * window, and the resulting size is recorded in a shown-size property. Resizes made by the program
 * update that property. A resize from the window system that differs from it is taken as the
 * user's choice: it is kept per window key in m_sizes and marked with kUserSized.
 */
#include "PopupPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr const char* kShownSize = "parceloShownSize";
} // namespace

PopupPlacement::PopupPlacement(QObject* parent) : QObject(parent) {}

QRect PopupPlacement::AvailableArea(const QWidget* window) {
    // A window with a parent uses the screen of the parent's top-level window.
    const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : window;
    QScreen* screen = owner->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // Without any screen the result is an empty rectangle, which Place takes as a reason to do
    // nothing.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void PopupPlacement::Place(QWidget* window, const QRect& area) {
    if (!area.isValid()) {
        return;
    }
    // The window manager's frame is not known before the first showing; leave room for a usual one.
    const QSize frame = window->isVisible() && window->frameGeometry().size() != window->size()
                            ? window->frameGeometry().size() - window->size()
                            : QSize(0, 0);
    const QSize room = area.size() - frame;
    const QSize size(std::min(window->width(), room.width()), std::min(window->height(), room.height()));
    if (size != window->size()) {
        window->resize(size);
    }
    const QWidget* owner = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    // The window is centred over its visible owner window, or over the area when there is no
    // visible owner.
    const QPoint centre =
        owner != nullptr && owner->isVisible() ? owner->frameGeometry().center() : area.center();
    QRect placed(QPoint(0, 0), size + frame);
    placed.moveCenter(centre);
    placed.moveLeft(
        std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())));
    placed.moveTop(
        std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - placed.height())));
    window->move(placed.topLeft());
}

QString PopupPlacement::KeyOf(const QWidget* window) {
    // Unnamed windows of the same class share one key, and so one remembered size.
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

QSize PopupPlacement::RememberedSize(const QWidget* window) const {
    const auto found = m_sizes.find(KeyOf(window));
    return found != m_sizes.end() ? found->second : QSize();
}

bool PopupPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Resize) {
        return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow()) {
        return false;
    }
    if (event->type() == QEvent::Show) {
        const QSize remembered = RememberedSize(dialog);
        // When no size is remembered, the property is cleared, so a value from an earlier showing
        // does not carry over.
        dialog->setProperty(kUserSized, remembered.isValid() ? QVariant(remembered) : QVariant());
        if (remembered.isValid()) {
            dialog->resize(remembered);
        }
        Place(dialog);
        // The recorded size is the size after placing, so a later resize from the window system
        // that only confirms it is not taken as the user's choice.
        dialog->setProperty(kShownSize, dialog->size());
    } else if (!event->spontaneous()) {
        dialog->setProperty(kShownSize, static_cast<QResizeEvent*>(event)->size());
    } else if (dialog->isVisible()) {
        // Only the window system resizes a shown window spontaneously: the user dragged its border (a
        // window manager confirming the size it was given is no change).
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (size != dialog->property(kShownSize).toSize()) {
            m_sizes[KeyOf(dialog)] = size;
            dialog->setProperty(kUserSized, size);
        }
    }
    // Events always go on to the dialog.
    return false;
}
