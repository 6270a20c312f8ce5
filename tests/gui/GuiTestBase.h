#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Base fixture of the window tests: helpers to show a window and give it the keyboard, to type, to
// let queued work run, and to answer a modal dialog that the code under test opens with exec().
// Every top-level window left open is closed after each test.
class GuiTestBase : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                window->close();
            }
        }
        Flush();
    }

    // Runs posted events, queued calls and deferred deletions.
    static void Flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, 0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Shows a top-level window and makes it the active one.
    static void ShowActive(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        Flush();
    }

    // Gives `widget` the keyboard focus inside its (shown) window.
    static void Focus(QWidget* widget) {
        QWidget* window = widget->window();
        if (!window->isVisible()) {
            ShowActive(window);
        }
        QApplication::setActiveWindow(window);
        widget->setFocus(Qt::OtherFocusReason);
        Flush();
    }

    // Types `text` key by key; characters beyond Latin-1 (Hangul) come as key events with that text.
    static void Type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    static void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget, key, modifiers);
    }

    // Calls `answer` with the next modal dialog of type T that appears (within `timeoutMs`), for code
    // that blocks in exec(). The answer must close the dialog.
    template <class T> static void AnswerNextModal(std::function<void(T*)> answer, int timeoutMs = 3000) {
        auto* timer = new QTimer;
        auto elapsed = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, elapsed, answer, timeoutMs] {
            *elapsed += 10;
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                answer(dialog);
            } else if (*elapsed > timeoutMs) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " appeared";
            }
        });
        timer->start(10);
    }

    // The first visible button child of `parent` with this text, or nullptr.
    static QAbstractButton* FindButton(QWidget* parent, const QString& text) {
        for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        return nullptr;
    }
};
