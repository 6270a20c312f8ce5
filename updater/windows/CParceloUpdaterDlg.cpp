/*
 * Builds the updater's window and acts as its IFUpdaterView. The constructor draws the icon and
 * widgets and creates the Updater, and the first show starts it. Each view call from the worker is
 * queued onto this object's thread. Closing stays blocked until CloseDialog sets m_closeAllowed;
 * the flag is atomic because the worker may set it while the dialog's thread reads it.
 */
#include "CParceloUpdaterDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The application icon: a box with an arrow pointing down into it.
QIcon UpdaterIcon() {
    QIcon icon;
    // Draws the same 16-unit design at 16, 32 and 64 pixels, scaling every coordinate by s (2 at
    // 32 px, 4 at 64 px), so Qt can pick the nearest size for each use.
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 16.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
        painter.drawRoundedRect(QRectF(1 * s, 6 * s, 14 * s, 9 * s), 2 * s, 2 * s);
        QPainterPath arrow;
        arrow.moveTo(6 * s, 1 * s);
        arrow.lineTo(10 * s, 1 * s);
        arrow.lineTo(10 * s, 6 * s);
        arrow.lineTo(13 * s, 6 * s);
        arrow.lineTo(8 * s, 12 * s);
        arrow.lineTo(3 * s, 6 * s);
        arrow.lineTo(6 * s, 6 * s);
        arrow.closeSubpath();
        painter.setBrush(QColor(0xf2, 0x9b, 0x1d));
        painter.drawPath(arrow);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

CParceloUpdaterDlg::CParceloUpdaterDlg(const std::string& installFolder, const UpdaterSettings& settings,
                                       IFUpdaterSystem& system, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(TitleFor(settings.telephone));
    setWindowIcon(UpdaterIcon());
    m_status = new QLabel(QString::fromUtf8(Updater::kStatusStart), this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    setMinimumWidth(380);
    // The Updater is handed this dialog as its view, and nothing reaches the view until Start runs
    // after the first show.
    m_updater = std::make_unique<Updater>(installFolder, settings, *this, system);
}

CParceloUpdaterDlg::~CParceloUpdaterDlg() {
    // The worker still posts to this object; it must end while the widgets exist.
    m_updater.reset();
}

QString CParceloUpdaterDlg::TitleFor(const std::string& telephone) {
    return QStringLiteral("가람솔물류(") + QString::fromStdString(telephone) +
           QStringLiteral(") 특송 미니 업데이트");
}

void CParceloUpdaterDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_started keeps a later show, after a hide, from starting a second update.
    if (!m_started) {
        m_started = true;
        // After the window is on screen: the login may take a while.
        QTimer::singleShot(0, this, [this] { m_updater->Start(); });
    }
}

void CParceloUpdaterDlg::reject() {
    // Escape and the dialog's own cancel path call reject(); it does nothing until the update
    // allows closing.
    if (m_closeAllowed) {
        QDialog::reject();
    }
}

void CParceloUpdaterDlg::closeEvent(QCloseEvent* event) {
    if (m_closeAllowed) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

void CParceloUpdaterDlg::SetProgressRange(int lower, int upper) {
    QMetaObject::invokeMethod(
        this, [this, lower, upper] { m_progress->setRange(lower, upper); }, Qt::QueuedConnection);
}

void CParceloUpdaterDlg::SetProgress(int position) {
    QMetaObject::invokeMethod(
        this, [this, position] { m_progress->setValue(position); }, Qt::QueuedConnection);
}

void CParceloUpdaterDlg::SetStatus(const std::string& text) {
    // The text is converted on the calling thread, and the lambda captures the QString by value,
    // so the queued call does not depend on the caller's string.
    const QString status = QString::fromStdString(text);
    QMetaObject::invokeMethod(
        this, [this, status] { m_status->setText(status); }, Qt::QueuedConnection);
}

void CParceloUpdaterDlg::ShowMessage(const std::string& text) {
    const QString message = QString::fromStdString(text);
    // On the dialog's own thread a blocking queued call would deadlock, so the box runs directly.
    // From the worker, BlockingQueuedConnection holds the worker until the user dismisses the box.
    if (QThread::currentThread() == thread()) {
        ShowMessageHere(message);
    } else {
        QMetaObject::invokeMethod(
            this, [this, message] { ShowMessageHere(message); }, Qt::BlockingQueuedConnection);
    }
}

void CParceloUpdaterDlg::ShowMessageHere(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ParceloUpdater"), text, QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("확인"));
    box.exec();
}

void CParceloUpdaterDlg::CloseDialog() {
    // The flag is set before accept() is queued, so the user may also close the window from this
    // point on.
    m_closeAllowed = true;
    QMetaObject::invokeMethod(
        this, [this] { accept(); }, Qt::QueuedConnection);
}
