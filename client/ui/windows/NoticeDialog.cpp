/*
 * Builds modal notice dialogs in three kinds that differ only in icon and default title.
 * NoticeDialog lays out a body with a large icon, a bold main instruction and the content, then a
 * strip with a single close button, then an optional footer under a separator with a small copy of
 * the icon. InfoDialog, CautionDialog and WarningDialog fix the kind. Their static Show builds one
 * on the stack and blocks in exec() until it closes.
 */
#include "NoticeDialog.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QStyle::StandardPixmap IconOf(NoticeKind kind) {
    // Caution uses Qt's warning icon and Warning the critical one; a value outside the enum falls
    // back to information.
    switch (kind) {
    case NoticeKind::Info:
        return QStyle::SP_MessageBoxInformation;
    case NoticeKind::Caution:
        return QStyle::SP_MessageBoxWarning;
    case NoticeKind::Warning:
        return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxInformation;
}

QLabel* IconLabel(NoticeKind kind, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The icon is taken from the parent's style, so parent must not be null; the fixed width
    // reserves a column 4 pixels wider than the icon.
    label->setPixmap(parent->style()->standardIcon(IconOf(kind), nullptr, parent).pixmap(size, size));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    label->setFixedWidth(size + 4);
    return label;
}

QLabel* TextLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text shows the caller's string literally, and mouse selection lets it be copied.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

template <class Dialog>
void ShowModal(QWidget* parent, const QString& mainInstruction, const QString& content, const QString& title,
               const QString& footer) {
    // The dialog lives on the stack, so it is destroyed when exec() returns and no result is
    // passed back.
    Dialog dialog(mainInstruction, content, title, footer, parent);
    dialog.exec();
}

} // namespace

NoticeDialog::NoticeDialog(NoticeKind kind, const QString& mainInstruction, const QString& content,
                           const QString& title, const QString& footer, QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    // An empty title falls back to the kind's name from DefaultTitle.
    setWindowTitle(title.isEmpty() ? DefaultTitle(kind) : title);
    setModal(true);
    // The width bounds give the word-wrapped labels a range to wrap within.
    setMinimumWidth(360);
    setMaximumWidth(560);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The upper part: icon, main instruction and content on a plain background.
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("noticeBody"));
    body->setAutoFillBackground(true);
    QPalette bodyPalette = body->palette();
    // The body takes the palette's Base colour as its background, which shows only because
    // auto-fill is on.
    bodyPalette.setColor(QPalette::Window, bodyPalette.color(QPalette::Base));
    body->setPalette(bodyPalette);
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(12, 12, 16, 14);
    bodyLayout->setSpacing(10);
    bodyLayout->addWidget(IconLabel(kind, 32, body));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_main = TextLabel(mainInstruction, body);
    m_main->setObjectName(QStringLiteral("mainInstruction"));
    QFont mainFont = m_main->font();
    // The main instruction is a quarter larger than the label's font, e.g. 9 points become 11.25,
    // and bold.
    mainFont.setPointSizeF(mainFont.pointSizeF() * 1.25);
    mainFont.setBold(true);
    m_main->setFont(mainFont);
    QPalette mainPalette = m_main->palette();
    mainPalette.setColor(QPalette::WindowText, QColor(0, 51, 153));
    m_main->setPalette(mainPalette);
    m_content = TextLabel(content, body);
    m_content->setObjectName(QStringLiteral("content"));
    texts->addWidget(m_main);
    texts->addWidget(m_content);
    // The stretch keeps both labels at the top when the body is taller than its text.
    texts->addStretch(1);
    bodyLayout->addLayout(texts, 1);
    // Stretch 1 gives the body any extra height, leaving the button strip and footer at their
    // natural size.
    outer->addWidget(body, 1);

    // The button strip.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 8, 12, 8);
    buttons->addStretch(1);
    m_close = new QPushButton(QStringLiteral("닫기"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setDefault(true);
    m_close->setMinimumWidth(80);
    // The close button rejects the dialog, the same result Esc gives in a QDialog.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    outer->addLayout(buttons);

    // The footer, expanded, with the same icon in small.
    auto* footerArea = new QWidget(this);
    footerArea->setObjectName(QStringLiteral("footerArea"));
    auto* footerLayout = new QVBoxLayout(footerArea);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->setSpacing(0);
    auto* line = new QFrame(footerArea);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    footerLayout->addWidget(line);
    auto* footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(12, 8, 12, 10);
    footerRow->setSpacing(6);
    footerRow->addWidget(IconLabel(kind, 16, footerArea));
    m_footer = TextLabel(footer, footerArea);
    m_footer->setObjectName(QStringLiteral("footer"));
    footerRow->addWidget(m_footer, 1);
    footerLayout->addLayout(footerRow);
    outer->addWidget(footerArea);
    // An empty footer hides the whole area, separator and small icon included.
    footerArea->setVisible(!footer.isEmpty());

    // Focus starts on the default close button, so Enter closes the notice at once.
    m_close->setFocus();
}

QString NoticeDialog::DefaultTitle(NoticeKind kind) {
    switch (kind) {
    case NoticeKind::Info:
        return QStringLiteral("알림");
    case NoticeKind::Caution:
        return QStringLiteral("주의");
    case NoticeKind::Warning:
        return QStringLiteral("경고");
    }
    // Reached only for a value outside the enum, giving an empty window title.
    return {};
}

QString NoticeDialog::GetMainInstruction() const {
    // The getters read the labels back, so they return the texts the constructor was given.
    return m_main->text();
}

QString NoticeDialog::GetContent() const {
    return m_content->text();
}

QString NoticeDialog::GetFooter() const {
    return m_footer->text();
}

InfoDialog::InfoDialog(const QString& mainInstruction, const QString& content, const QString& title,
                       const QString& footer, QWidget* parent)
    : NoticeDialog(NoticeKind::Info, mainInstruction, content, title, footer, parent) {}

void InfoDialog::Show(QWidget* parent, const QString& mainInstruction, const QString& content,
                      const QString& title, const QString& footer) {
    // Each Show picks its kind only through the class it passes to ShowModal.
    ShowModal<InfoDialog>(parent, mainInstruction, content, title, footer);
}

CautionDialog::CautionDialog(const QString& mainInstruction, const QString& content, const QString& title,
                             const QString& footer, QWidget* parent)
    : NoticeDialog(NoticeKind::Caution, mainInstruction, content, title, footer, parent) {}

void CautionDialog::Show(QWidget* parent, const QString& mainInstruction, const QString& content,
                         const QString& title, const QString& footer) {
    ShowModal<CautionDialog>(parent, mainInstruction, content, title, footer);
}

WarningDialog::WarningDialog(const QString& mainInstruction, const QString& content, const QString& title,
                             const QString& footer, QWidget* parent)
    : NoticeDialog(NoticeKind::Warning, mainInstruction, content, title, footer, parent) {}

void WarningDialog::Show(QWidget* parent, const QString& mainInstruction, const QString& content,
                         const QString& title, const QString& footer) {
    ShowModal<WarningDialog>(parent, mainInstruction, content, title, footer);
}
