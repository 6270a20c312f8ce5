#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

enum class NoticeKind { Info, Caution, Warning };

// The modal notice every window uses for its messages: a main instruction, a content text, a footer
// shown expanded under a line (only when not empty) with the dialog's icon, and a single Close button;
// Esc closes it too. An empty title gives the kind's default. User-interface thread only.
class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    NoticeDialog(NoticeKind kind, const QString& mainInstruction, const QString& content,
                 const QString& title, const QString& footer, QWidget* parent = nullptr);

    static QString DefaultTitle(NoticeKind kind);

    NoticeKind GetKind() const { return m_kind; }
    QString GetMainInstruction() const;
    QString GetContent() const;
    QString GetFooter() const;
    QPushButton* GetCloseButton() const { return m_close; }

private:
    NoticeKind m_kind;
    QLabel* m_main;
    QLabel* m_content;
    QLabel* m_footer;
    QPushButton* m_close;
};

// Information icon, default title "알림".
class InfoDialog : public NoticeDialog {
    Q_OBJECT
public:
    InfoDialog(const QString& mainInstruction, const QString& content, const QString& title = {},
               const QString& footer = {}, QWidget* parent = nullptr);
    // Shows the dialog modally and returns when it is closed.
    static void Show(QWidget* parent, const QString& mainInstruction, const QString& content,
                     const QString& title = {}, const QString& footer = {});
};

// Warning icon, default title "주의".
class CautionDialog : public NoticeDialog {
    Q_OBJECT
public:
    CautionDialog(const QString& mainInstruction, const QString& content, const QString& title = {},
                  const QString& footer = {}, QWidget* parent = nullptr);
    static void Show(QWidget* parent, const QString& mainInstruction, const QString& content,
                     const QString& title = {}, const QString& footer = {});
};

// Error icon, default title "경고".
class WarningDialog : public NoticeDialog {
    Q_OBJECT
public:
    WarningDialog(const QString& mainInstruction, const QString& content, const QString& title = {},
                  const QString& footer = {}, QWidget* parent = nullptr);
    static void Show(QWidget* parent, const QString& mainInstruction, const QString& content,
                     const QString& title = {}, const QString& footer = {});
};
