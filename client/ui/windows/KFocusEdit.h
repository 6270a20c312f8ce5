#pragma once

#include "EditKeyRules.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>

#include <array>

namespace NS_Control {

// The base of the input edits: keyboard moves between fields along seven neighbour links, colours
// that show focus, read-only state and unconfirmed changes, a requires-content switch (the keyboard
// leaves the field only when it is filled) and six notifications, posted to the edit itself and
// delivered as signals. Subclasses filter and format the typed characters. User-interface thread only.
class KFocusEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Neighbour { NextOnEnter, PreviousOnShiftEnter, NextOnTab, Up, Down, Left, Right, NeighbourCount };

    static const QColor kNormalColor;   // light blue
    static const QColor kFocusColor;    // yellow
    static const QColor kReadOnlyColor; // grey-blue
    static const QColor kChangedColor;  // red

    explicit KFocusEdit(QWidget* parent = nullptr);

    // A link to nullptr or to the edit itself means no move.
    void SetNeighbour(Neighbour which, QWidget* target);
    void SetNeighbours(QWidget* enter, QWidget* shiftEnter, QWidget* tab, QWidget* up, QWidget* down,
                       QWidget* left, QWidget* right);
    QWidget* GetNeighbour(Neighbour which) const;

    void SetRequiresContent(bool on) { m_requiresContent = on; }
    bool RequiresContent() const { return m_requiresContent; }
    // Tab moves along the Tab link (and never to the window's own tab order) when switched on.
    void SetTabMoves(bool moves) { m_tabMoves = moves; }
    bool AllowsTabMoves() const { return m_tabMoves; }
    // Red background while the text differs from the last value confirmed with Enter.
    void SetChangeMarking(bool marking);
    bool IsChangeMarking() const { return m_changeMarking; }

    // The class's filled test.
    bool IsFilled() const;
    // Whether keyboard moves are allowed now: filled, or content not required.
    bool MayLeave() const { return !m_requiresContent || IsFilled(); }

    // Empties the field (size and cost edits show "0").
    void Clear();
    // Shows `text` as a value given from outside; it counts as confirmed.
    void SetValueText(const QString& text);
    QString GetLastValue() const { return m_lastValue; }

    // The background colour now in use.
    QColor GetCurrentColor() const { return m_currentColor; }
    void UpdateColors();

    virtual EditKind GetKind() const { return EditKind::Text; }

signals:
    void enterPressed();     // 1
    void ctrlEnterPressed(); // 2
    void escapePressed();    // 3
    void focusReceived();    // 4
    void focusLost();        // 5
    void spacePressed();     // 6

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    // What typing a character does; the base lets the normal edit handle it.
    virtual KeyResult ApplyKey(const EditState& state, char key) const;
    // The text that IsFilled() compares with for invoice numbers.
    virtual std::string FilledPlaceholder() const { return {}; }

private:
    void MoveTo(Neighbour which);
    void Post(void (KFocusEdit::*signal)());
    void TypeKey(QKeyEvent* event);
    EditState CurrentState() const;

    std::array<QPointer<QWidget>, NeighbourCount> m_neighbours;
    QString m_lastValue;
    QColor m_currentColor;
    bool m_requiresContent = false;
    bool m_tabMoves = false;
    bool m_changeMarking = false;
};

} // namespace NS_Control
