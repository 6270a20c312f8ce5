/*
 * Builds Qt message boxes with Korean buttons and reads back which answer was chosen. Create tags
 * each button with its MessageAnswer in a dynamic property, and AnswerOf reads that tag from the
 * clicked button or, failing that, from the escape button. Show joins the two around a blocking
 * exec() and deletes the box afterwards. Ok, YesNo and YesNoCancel are thin wrappers over Show.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {
const char* const kAnswerProperty = "messageAnswer";

QPushButton* AddButton(QMessageBox* box, const QString& text, QMessageBox::ButtonRole role,
                       MessageAnswer answer) {
    QPushButton* button = box->addButton(text, role);
    // The answer travels with the button as an int property, so AnswerOf needs no table of button
    // pointers.
    button->setProperty(kAnswerProperty, static_cast<int>(answer));
    return button;
}
} // namespace

QMessageBox* MessageBox::Create(QWidget* parent, const QString& text, MessageButtons buttons,
                                const QString& title) {
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box->setText(text);
    // Plain text format shows any markup-like characters in the message literally.
    box->setTextFormat(Qt::PlainText);
    // The first button is the default; Esc answers like the last one: OK, No or Cancel.
    QPushButton* first = nullptr;
    QPushButton* last = nullptr;
    switch (buttons) {
    case MessageButtons::Ok:
        box->setIcon(QMessageBox::Information);
        first = last = AddButton(box, QStringLiteral("확인"), QMessageBox::AcceptRole, MessageAnswer::Ok);
        break;
    case MessageButtons::YesNo:
        box->setIcon(QMessageBox::Question);
        first = AddButton(box, QStringLiteral("예"), QMessageBox::YesRole, MessageAnswer::Yes);
        last = AddButton(box, QStringLiteral("아니요"), QMessageBox::NoRole, MessageAnswer::No);
        break;
    case MessageButtons::YesNoCancel:
        box->setIcon(QMessageBox::Question);
        first = AddButton(box, QStringLiteral("예"), QMessageBox::YesRole, MessageAnswer::Yes);
        AddButton(box, QStringLiteral("아니요"), QMessageBox::NoRole, MessageAnswer::No);
        last = AddButton(box, QStringLiteral("취소"), QMessageBox::RejectRole, MessageAnswer::Cancel);
        break;
    }
    // Enter presses the first button and Esc the last, so with YesNo Esc answers No and with Ok it
    // answers Ok.
    box->setDefaultButton(first);
    box->setEscapeButton(last);
    return box;
}

MessageAnswer MessageBox::AnswerOf(const QMessageBox& box) {
    // A box closed without a button (by the window manager) answers like Esc.
    const QAbstractButton* clicked = box.clickedButton() ? box.clickedButton() : box.escapeButton();
    return clicked ? static_cast<MessageAnswer>(clicked->property(kAnswerProperty).toInt())
                   : MessageAnswer::Cancel;
}

MessageAnswer MessageBox::Show(QWidget* parent, const QString& text, MessageButtons buttons,
                               const QString& title) {
    // The box lives until Show returns: AnswerOf reads it first, then the unique_ptr deletes it.
    std::unique_ptr<QMessageBox> box(Create(parent, text, buttons, title));
    box->exec();
    return AnswerOf(*box);
}

void MessageBox::Ok(QWidget* parent, const QString& text, const QString& title) {
    Show(parent, text, MessageButtons::Ok, title);
}

bool MessageBox::YesNo(QWidget* parent, const QString& text, const QString& title) {
    // Only Yes gives true; No, Esc and closing the window all give false.
    return Show(parent, text, MessageButtons::YesNo, title) == MessageAnswer::Yes;
}

MessageAnswer MessageBox::YesNoCancel(QWidget* parent, const QString& text, const QString& title) {
    return Show(parent, text, MessageButtons::YesNoCancel, title);
}
