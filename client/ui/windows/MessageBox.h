#pragma once

#include <QString>

class QMessageBox;
class QWidget;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The plain modal message boxes with Korean button texts ("확인", "예", "아니요", "취소").
// An empty title gives the application's display name. User-interface thread only.
class MessageBox {
public:
    static MessageAnswer Show(QWidget* parent, const QString& text, MessageButtons buttons,
                              const QString& title = {});
    static void Ok(QWidget* parent, const QString& text, const QString& title = {});
    static bool YesNo(QWidget* parent, const QString& text, const QString& title = {}); // true for Yes
    static MessageAnswer YesNoCancel(QWidget* parent, const QString& text, const QString& title = {});

    // The box itself, not yet shown (for callers that need to place or inspect it).
    static QMessageBox* Create(QWidget* parent, const QString& text, MessageButtons buttons,
                               const QString& title = {});
    // The answer the clicked button of a box made by Create() stands for.
    static MessageAnswer AnswerOf(const QMessageBox& box);
};
