#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QPropertyAnimation;
class QTimer;

// A short notice in the bottom-right corner of the screen: a kind line (bold, red), a subject line
// (olive) and the message (bold, black, word-wrapped), each starting 26 pixels from the left. It fades
// in, stays for its time, fades out and deletes itself. User-interface thread only.
class NoticePopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextLeft = 26;
    static constexpr int kFadeMs = 250;

    NoticePopup(const QString& kind, const QString& subject, const QString& message, const QSize& size,
                int durationMs, QWidget* parent = nullptr);
    ~NoticePopup() override;

    // Places the notice in the corner of the screen of `anchor` (the primary screen without one) and
    // shows it.
    void Start(QWidget* anchor = nullptr);
    // Closes at once, without the fade.
    void Remove();

    QString GetKind() const { return m_kind; }
    QString GetSubject() const { return m_subject; }
    QString GetMessage() const { return m_message; }
    int GetDuration() const { return m_durationMs; }

    // The rectangles the three lines are drawn in.
    QRect KindRect() const;
    QRect SubjectRect() const;
    QRect MessageRect() const;

signals:
    void removed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FadeOut();

    QString m_kind;
    QString m_subject;
    QString m_message;
    int m_durationMs;
    QTimer* m_stay;
    QPropertyAnimation* m_fade;
    bool m_removed = false;
};

// The notices an owner (the main frame) has shown: showing one first removes every one still shown,
// so at most one is visible. User-interface thread only.
class NoticePopupList : public QObject {
    Q_OBJECT
public:
    explicit NoticePopupList(QWidget* anchor = nullptr, QObject* parent = nullptr);
    ~NoticePopupList() override;

    NoticePopup* Show(const QString& kind, const QString& subject, const QString& message, const QSize& size,
                      int durationMs);
    void RemoveAll();
    // Notices shown and not yet gone.
    int GetCount() const;
    NoticePopup* GetCurrent() const;

private:
    QPointer<QWidget> m_anchor;
    QList<QPointer<NoticePopup>> m_shown;
};
