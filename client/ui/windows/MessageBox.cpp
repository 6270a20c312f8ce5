#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {
const char* const kAnswerProperty = "messageAnswer";

void AddButton(QMessageBox* box, const QString& text, QMessageBox::ButtonRole role, MessageAnswer answer) {
    QPushButton* button = box->addButton(text, role);
    button->setProperty(kAnswerProperty, static_cast<int>(answer));
}
} // namespace

QMessageBox* MessageBox::Create(QWidget* parent, const QString& text, MessageButtons buttons,
                                const QString& title) {
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MessageButtons::Ok:
        box->setIcon(QMessageBox::Information);
        AddButton(box, QStringLiteral("확인"), QMessageBox::AcceptRole, MessageAnswer::Ok);
        break;
    case MessageButtons::YesNo:
        box->setIcon(QMessageBox::Question);
        AddButton(box, QStringLiteral("예"), QMessageBox::YesRole, MessageAnswer::Yes);
        AddButton(box, QStringLiteral("아니요"), QMessageBox::NoRole, MessageAnswer::No);
        break;
    case MessageButtons::YesNoCancel:
        box->setIcon(QMessageBox::Question);
        AddButton(box, QStringLiteral("예"), QMessageBox::YesRole, MessageAnswer::Yes);
        AddButton(box, QStringLiteral("아니요"), QMessageBox::NoRole, MessageAnswer::No);
        AddButton(box, QStringLiteral("취소"), QMessageBox::RejectRole, MessageAnswer::Cancel);
        break;
    }
    const auto list = box->buttons();
    box->setDefaultButton(qobject_cast<QPushButton*>(list.front()));
    // Esc answers like the last button: Cancel, No, or OK.
    box->setEscapeButton(list.back());
    return box;
}

MessageAnswer MessageBox::AnswerOf(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked) {
        const auto list = box.buttons();
        clicked = list.isEmpty() ? nullptr : list.back();
    }
    return clicked ? static_cast<MessageAnswer>(clicked->property(kAnswerProperty).toInt())
                   : MessageAnswer::Cancel;
}

MessageAnswer MessageBox::Show(QWidget* parent, const QString& text, MessageButtons buttons,
                               const QString& title) {
    std::unique_ptr<QMessageBox> box(Create(parent, text, buttons, title));
    box->exec();
    return AnswerOf(*box);
}

void MessageBox::Ok(QWidget* parent, const QString& text, const QString& title) {
    Show(parent, text, MessageButtons::Ok, title);
}

bool MessageBox::YesNo(QWidget* parent, const QString& text, const QString& title) {
    return Show(parent, text, MessageButtons::YesNo, title) == MessageAnswer::Yes;
}

MessageAnswer MessageBox::YesNoCancel(QWidget* parent, const QString& text, const QString& title) {
    return Show(parent, text, MessageButtons::YesNoCancel, title);
}
