/*
 * Line edit that colours its background by state and moves focus to linked neighbour widgets on
 * Enter, Shift+Enter, Tab and the arrow keys. It filters typed characters through ApplyEditKey for
 * its kind. Tab is taken in event(), the navigation keys in keyPressEvent, and the rest in
 * TypeKey. TypeKey turns the text and selection into a UTF-8 EditState and applies the Default,
 * Refuse or Replace it gets back. Notices to the owner go out as queued emits. m_lastValue holds
 * the last confirmed text, set by SetValueText or Enter, and change marking compares against it.
 */
#include "KFocusEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace NS_Control {

const QColor KFocusEdit::kNormalColor(210, 229, 250);
const QColor KFocusEdit::kFocusColor(255, 255, 0);
const QColor KFocusEdit::kReadOnlyColor(190, 210, 230);
const QColor KFocusEdit::kChangedColor(255, 50, 50);

namespace {

// UTF-8 byte offset of a position in a QString, and back.
int ToByteOffset(const QString& text, int position) {
    // Encodes the prefix as UTF-8 and takes its byte length, so a character outside ASCII counts
    // as several bytes.
    return static_cast<int>(text.left(position).toUtf8().size());
}

// Decodes at most offset bytes and counts the resulting QString units; an offset past the end maps
// to the full length.
int FromByteOffset(const std::string& text, int offset) {
    return static_cast<int>(
        QString::fromUtf8(text.data(), std::min<qsizetype>(offset, qsizetype(text.size()))).size());
}

} // namespace

KFocusEdit::KFocusEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(true);
    UpdateColors();
}

void KFocusEdit::SetNeighbour(Neighbour which, QWidget* target) {
    if (which >= 0 && which < NeighbourCount) {
        // A link to the edit itself is stored as null, so GetNeighbour falls back and the arrow
        // keys keep moving the caret.
        m_neighbours[static_cast<size_t>(which)] = target == this ? nullptr : target;
    }
}

void KFocusEdit::SetNeighbours(QWidget* enter, QWidget* shiftEnter, QWidget* tab, QWidget* up, QWidget* down,
                               QWidget* left, QWidget* right) {
    SetNeighbour(NextOnEnter, enter);
    SetNeighbour(PreviousOnShiftEnter, shiftEnter);
    SetNeighbour(NextOnTab, tab);
    SetNeighbour(Up, up);
    SetNeighbour(Down, down);
    SetNeighbour(Left, left);
    SetNeighbour(Right, right);
}

QWidget* KFocusEdit::GetNeighbour(Neighbour which) const {
    // Out-of-range or unset neighbours return the edit itself, so callers always get a widget.
    if (which < 0 || which >= NeighbourCount) {
        return const_cast<KFocusEdit*>(this);
    }
    QWidget* target = m_neighbours[static_cast<size_t>(which)];
    return target ? target : const_cast<KFocusEdit*>(this);
}

void KFocusEdit::SetChangeMarking(bool marking) {
    m_changeMarking = marking;
    UpdateColors();
}

bool KFocusEdit::IsFilled() const {
    return IsEditFilled(GetKind(), text().toStdString(), FilledPlaceholder());
}

void KFocusEdit::Clear() {
    // m_lastValue is left as it was, so with change marking a cleared field shows as changed when
    // it differs from the last confirmed text.
    setText(QString::fromStdString(ClearedEditText(GetKind())));
    UpdateColors();
}

void KFocusEdit::SetValueText(const QString& text) {
    setText(text);
    // Records the text as confirmed, so UpdateColors does not mark it as changed.
    m_lastValue = text;
    UpdateColors();
}

void KFocusEdit::UpdateColors() {
    // Focus shows first; a read-only edit cannot hold an unconfirmed change.
    QColor color = kNormalColor;
    if (hasFocus()) {
        color = kFocusColor;
    } else if (isReadOnly()) {
        color = kReadOnlyColor;
    } else if (m_changeMarking && text() != m_lastValue) {
        color = kChangedColor;
    }
    m_currentColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    update();
}

void KFocusEdit::MoveTo(Neighbour which) {
    // Indexes the array without GetNeighbour's range check, so which must be a valid Neighbour.
    QWidget* target = m_neighbours[static_cast<size_t>(which)];
    if (target && target != this) {
        target->setFocus(Qt::TabFocusReason);
    }
}

void KFocusEdit::Post(void (KFocusEdit::*signal)()) {
    // Posted, not sent: the owner reacts after the key or focus change has been handled. A notice
    // still queued when the edit is destroyed is dropped with it.
    QMetaObject::invokeMethod(
        this, [this, signal] { emit(this->*signal)(); }, Qt::QueuedConnection);
}

bool KFocusEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_tabMoves) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab and Alt+Tab pass through. Qt reports Shift+Tab as Key_Backtab, so it is not
        // taken here.
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Taken before the window sees it, so the window's own tab order is not used.
            if (MayLeave()) {
                MoveTo(NextOnTab);
            }
            // The Tab is consumed even when MayLeave refuses, so the focus stays in the edit.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void KFocusEdit::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool mayLeave = MayLeave();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (ctrl) {
            // Ctrl+Enter only notifies; it neither confirms the text nor moves the focus.
            Post(&KFocusEdit::ctrlEnterPressed);
        } else if (shift) {
            if (mayLeave) {
                MoveTo(PreviousOnShiftEnter);
            }
        } else {
            // Set before MoveTo, because the focus change recolours at once in focusOutEvent; in
            // the other order the edit would be painted as changed.
            m_lastValue = text();
            if (mayLeave) {
                MoveTo(NextOnEnter);
            }
            // Queued, so the owner sees the notice with the focus already on the next widget.
            Post(&KFocusEdit::enterPressed);
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const Neighbour which = event->key() == Qt::Key_Up     ? Up
                                : event->key() == Qt::Key_Down ? Down
                                : event->key() == Qt::Key_Left ? Left
                                                               : Right;
        // Without a link the arrow keys move the caret as usual.
        if (!shift && !ctrl && mayLeave && m_neighbours[static_cast<size_t>(which)]) {
            event->accept();
            MoveTo(which);
            return;
        }
        break;
    }
    case Qt::Key_Escape:
        event->accept();
        // A read-only edit keeps its text; the notice goes out only without Shift or Ctrl.
        if (!isReadOnly()) {
            Clear();
        }
        if (!shift && !ctrl) {
            Post(&KFocusEdit::escapePressed);
        }
        return;
    case Qt::Key_Space:
        // The notice goes out and the space is still offered to the edit's character rules: free
        // text takes it, the number edits refuse it.
        if (!shift && !ctrl) {
            Post(&KFocusEdit::spacePressed);
        }
        break;
    default:
        break;
    }
    // Keys not handled above reach the character rules here, including Space and arrows without a
    // link.
    TypeKey(event);
}

void KFocusEdit::TypeKey(QKeyEvent* event) {
    // Control combinations go to QLineEdit untouched.
    if (event->modifiers() & Qt::ControlModifier) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    char key = 0;
    if (event->key() == Qt::Key_Backspace) {
        key = kBackspace;
    } else {
        const QString typed = event->text();
        if (typed.isEmpty() || !typed.at(0).isPrint()) {
            // Caret movement, Delete and the like.
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Only a single ASCII character is passed as itself; other printable text keeps key 0 and
        // still goes to ApplyEditKey, whose result decides.
        if (typed.size() == 1 && typed.at(0).unicode() < 0x80) {
            key = static_cast<char>(typed.at(0).unicode());
        }
    }
    // A read-only edit gets QLineEdit's own handling, which does not change the text.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const KeyResult result = ApplyKey(CurrentState(), key);
    switch (result.action) {
    case KeyResult::Default:
        QLineEdit::keyPressEvent(event);
        return;
    case KeyResult::Refuse:
        event->accept();
        return;
    case KeyResult::Replace: {
        event->accept();
        const QString text = QString::fromStdString(result.text);
        setText(text);
        // result.caret is a byte offset into the UTF-8 text and is converted back to a QString
        // position.
        setCursorPosition(FromByteOffset(result.text, result.caret));
        return;
    }
    }
}

EditState KFocusEdit::CurrentState() const {
    const QString current = text();
    EditState state;
    state.text = current.toStdString();
    if (hasSelectedText()) {
        // The bounds become UTF-8 byte offsets so that ApplyEditKey works on the same bytes as
        // state.text; with no selection, both equal the caret.
        state.selStart = ToByteOffset(current, selectionStart());
        state.selEnd = ToByteOffset(current, selectionEnd());
    } else {
        state.selStart = state.selEnd = ToByteOffset(current, cursorPosition());
    }
    return state;
}

KeyResult KFocusEdit::ApplyKey(const EditState& state, char key) const {
    return ApplyEditKey(GetKind(), state, key);
}

void KFocusEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        // The click that brought the focus would place the caret right after this.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) {
                selectAll();
            }
        });
    }
    // Recoloured after the base handler, so hasFocus() already reports the focus.
    UpdateColors();
    Post(&KFocusEdit::focusReceived);
}

void KFocusEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    UpdateColors();
    Post(&KFocusEdit::focusLost);
}

void KFocusEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // setReadOnly has its own colour, so a change of the flag recolours the edit.
    if (event->type() == QEvent::ReadOnlyChange) {
        UpdateColors();
    }
}

} // namespace NS_Control
