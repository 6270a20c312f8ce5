#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>

class QWidget;

// Keeps pop-up windows on the screen: every dialog that is shown opens inside the available area of the
// screen its owner window is on (centred over the owner, shrunk to fit when larger), and a dialog whose
// size the user changed opens at that size the next time, also when it is made anew. Installed once on
// the application by the program; user-interface thread only.
class PopupPlacement : public QObject {
    Q_OBJECT
public:
    explicit PopupPlacement(QObject* parent = nullptr);

    // The available area of the screen of `window`'s owner window (its own screen without an owner).
    static QRect AvailableArea(const QWidget* window);
    // Shrinks `window` to `area` where it is larger, centres it over its owner (or the area) and moves it
    // inside the area.
    static void Place(QWidget* window, const QRect& area);
    static void Place(QWidget* window) { Place(window, AvailableArea(window)); }

    // The size the user gave a kind of window (by object name, else class name); invalid when none.
    QSize RememberedSize(const QWidget* window) const;

    // The property a window carries while it is shown at a size the user chose, so that windows sizing
    // themselves to their content leave it alone.
    static constexpr const char* kUserSized = "parceloUserSized";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString KeyOf(const QWidget* window);

    std::map<QString, QSize> m_sizes;
};
