/*
 * Draws every picture with QPainter onto a square transparent image and scales all geometry by the
 * image side, so a picture keeps its shape at any size. Each private Draw helper paints one
 * picture; shapes are placed as fractions of the side s, or of a box for the parcel and speed
 * lines. AppImage and MenuImage create the canvas and the painter, turn on antialiasing and pick a
 * helper. The QIcon functions wrap several sizes of those images. MenuImage passes the command
 * through NormalisePageCommand and draws a plain parcel for anything that has no picture of its
 * own.
 */
#include "ShellIcons.h"

#include "PageCommands.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kNavy(0x1f, 0x3b, 0x73);
const QColor kOrange(0xf2, 0x8c, 0x28);
const QColor kCream(0xfb, 0xf3, 0xe4);
const QColor kTape(0xc9, 0x6a, 0x12);

// The fill is needed because a new QImage's pixels are uninitialised, and the pictures leave their
// corners unpainted.
QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A parcel seen from the front: a box with a strip of tape across its top.
void DrawParcel(QPainter& p, const QRectF& box) {
    p.setPen(QPen(kTape, box.width() * 0.05));
    p.setBrush(kOrange);
    p.drawRoundedRect(box, box.width() * 0.06, box.width() * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(kTape);
    // The tape is a centred band 18% of the box's width that runs down from the top edge for 45%
    // of its height.
    p.drawRect(
        QRectF(box.center().x() - box.width() * 0.09, box.top(), box.width() * 0.18, box.height() * 0.45));
    // A cream label in the lower left. It starts 12% in from the left edge and 32% of the height
    // above the bottom, and is 30% wide and 16% high.
    p.setBrush(kCream);
    p.drawRect(QRectF(box.left() + box.width() * 0.12, box.bottom() - box.height() * 0.32, box.width() * 0.3,
                      box.height() * 0.16));
}

void DrawSpeedLines(QPainter& p, const QRectF& area, const QColor& colour) {
    // The lines sit at 20%, 50% and 80% of the area's height, and the pen is 9% of that height.
    // The middle line starts at the left edge and the outer two start a quarter of the way in, so
    // the middle one is the longest.
    p.setPen(QPen(colour, area.height() * 0.09, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = area.top() + area.height() * (0.2 + 0.3 * i);
        const double x0 = area.left() + area.width() * (i == 1 ? 0.0 : 0.25);
        p.drawLine(QPointF(x0, y), QPointF(area.right(), y));
    }
}

// A parcel in the lower left and a green disc at the top right with a white plus sign. The disc's
// centre, 0.56+0.2 by 0.06+0.2, is (0.76, 0.26), and the plus sign is centred on that point.
void DrawNewOrder(QPainter& p, double s) {
    DrawParcel(p, QRectF(s * 0.08, s * 0.22, s * 0.62, s * 0.62));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x3e));
    p.drawEllipse(QRectF(s * 0.56, s * 0.06, s * 0.4, s * 0.4));
    p.setPen(QPen(Qt::white, s * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.76, s * 0.14), QPointF(s * 0.76, s * 0.38));
    p.drawLine(QPointF(s * 0.64, s * 0.26), QPointF(s * 0.88, s * 0.26));
}

// A clipboard: a white board with a navy clip across its top edge, and three rows of a dot and a
// line. Only the first dot is green; the other two are orange.
void DrawOrderState(QPainter& p, double s) {
    p.setPen(QPen(kNavy, s * 0.05));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.16, s * 0.1, s * 0.68, s * 0.82), s * 0.06, s * 0.06);
    p.setBrush(kNavy);
    p.drawRect(QRectF(s * 0.36, s * 0.05, s * 0.28, s * 0.12));
    for (int i = 0; i < 3; ++i) {
        const double y = s * (0.34 + 0.18 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? QColor(0x2e, 0x8b, 0x3e) : kOrange);
        p.drawEllipse(QPointF(s * 0.3, y), s * 0.05, s * 0.05);
        p.setPen(QPen(kNavy, s * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.42, y), QPointF(s * 0.72, y));
    }
}

// The connecting lines are drawn first so that the boxes cover their ends. The stem starts at the
// top box's bottom edge (0.08+0.26 = 0.34), and the branches end at the lower boxes' top edge
// (0.62).
void DrawDepartments(QPainter& p, double s) {
    p.setPen(QPen(kNavy, s * 0.05));
    p.drawLine(QPointF(s * 0.5, s * 0.34), QPointF(s * 0.5, s * 0.5));
    p.drawLine(QPointF(s * 0.22, s * 0.5), QPointF(s * 0.78, s * 0.5));
    p.drawLine(QPointF(s * 0.22, s * 0.5), QPointF(s * 0.22, s * 0.62));
    p.drawLine(QPointF(s * 0.78, s * 0.5), QPointF(s * 0.78, s * 0.62));
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(s * 0.32, s * 0.08, s * 0.36, s * 0.26), s * 0.05, s * 0.05);
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.62, s * 0.32, s * 0.26), s * 0.05, s * 0.05);
    p.drawRoundedRect(QRectF(s * 0.62, s * 0.62, s * 0.32, s * 0.26), s * 0.05, s * 0.05);
}

// The outline has 16 flat segments, π/8 apart, that alternate between the tooth radius 0.44s and
// the gap radius 0.34s. Each segment spans ±half ≈ 5.1° around its angle, leaving about 12° of
// each 22.5° step for the slanted sides that lineTo draws between radii.
void DrawSettings(QPainter& p, double s) {
    const QPointF c(s * 0.5, s * 0.5);
    QPainterPath gear;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 2; ++i) {
        const double angle = M_PI * i / kTeeth;
        const double r = (i % 2 == 0 ? 0.44 : 0.34) * s;
        const double half = M_PI / kTeeth / 2.2;
        const QPointF a(c.x() + r * std::cos(angle - half), c.y() + r * std::sin(angle - half));
        const QPointF b(c.x() + r * std::cos(angle + half), c.y() + r * std::sin(angle + half));
        if (i == 0) {
            gear.moveTo(a);
        } else {
            gear.lineTo(a);
        }
        gear.lineTo(b);
    }
    gear.closeSubpath();
    // With OddEvenFill, the inner circle cuts a transparent hole in the gear instead of being
    // filled over.
    gear.addEllipse(c, s * 0.14, s * 0.14);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(kNavy.darker(130), s * 0.03));
    p.setBrush(QColor(0x6b, 0x7c, 0x99));
    p.drawPath(gear);
}

// A statement sheet with three text lines, and a coin overlapping its lower-right corner.
void DrawSettlement(QPainter& p, double s) {
    p.setPen(QPen(kNavy, s * 0.05));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.1, s * 0.08, s * 0.56, s * 0.76));
    p.setPen(QPen(kNavy, s * 0.045, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = s * (0.26 + 0.16 * i);
        p.drawLine(QPointF(s * 0.2, y), QPointF(s * 0.56, y));
    }
    // A coin over the corner of the statement.
    p.setPen(QPen(kTape, s * 0.05));
    p.setBrush(QColor(0xf5, 0xc2, 0x3a));
    p.drawEllipse(QRectF(s * 0.5, s * 0.5, s * 0.44, s * 0.44));
    p.setPen(QPen(kTape, s * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The coin's mark is two horizontal bars crossed by one vertical stroke.
    p.drawLine(QPointF(s * 0.62, s * 0.62), QPointF(s * 0.82, s * 0.62));
    p.drawLine(QPointF(s * 0.62, s * 0.72), QPointF(s * 0.82, s * 0.72));
    p.drawLine(QPointF(s * 0.72, s * 0.6), QPointF(s * 0.72, s * 0.86));
}

// An office building with rows of windows.
void DrawCompany(QPainter& p, double s) {
    p.setPen(QPen(kNavy.darker(120), s * 0.04));
    p.setBrush(kNavy);
    p.drawRect(QRectF(s * 0.2, s * 0.1, s * 0.6, s * 0.82));
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    // Four rows of three windows, stepped 0.17s across and 0.15s down. The last row ends at 0.72s,
    // above the orange door at 0.76s.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.drawRect(QRectF(s * (0.28 + 0.17 * col), s * (0.18 + 0.15 * row), s * 0.1, s * 0.09));
        }
    }
    p.setBrush(kOrange);
    p.drawRect(QRectF(s * 0.43, s * 0.76, s * 0.14, s * 0.16));
}

// A gold coin with a star.
void DrawPoints(QPainter& p, double s) {
    p.setPen(QPen(kTape, s * 0.05));
    p.setBrush(QColor(0xf5, 0xc2, 0x3a));
    p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
    QPainterPath star;
    // Ten points alternate between radius 0.28s and 0.12s, π/5 apart. The first angle, -π/2, puts
    // the first tip straight up.
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + M_PI * i / 5;
        const double r = (i % 2 == 0 ? 0.28 : 0.12) * s;
        const QPointF point(s * 0.5 + r * std::cos(angle), s * 0.5 + r * std::sin(angle));
        if (i == 0) {
            star.moveTo(point);
        } else {
            star.lineTo(point);
        }
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kTape);
    p.drawPath(star);
}

} // namespace

namespace ShellIcons {

QImage AppImage(int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    // A navy rounded square inset 3% on every side, with speed lines on its left and a parcel on
    // its right.
    p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.2, s * 0.2);
    DrawSpeedLines(p, QRectF(s * 0.1, s * 0.36, s * 0.22, s * 0.36), kCream);
    DrawParcel(p, QRectF(s * 0.36, s * 0.26, s * 0.5, s * 0.5));
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    // QIcon picks the stored pixmap that best fits the size it is asked for.
    for (int size : {16, 22, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(AppImage(size)));
    }
    return icon;
}

QIcon TrayIcon() {
    return AppIcon();
}

QImage MenuImage(int command, int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // An empty result from NormalisePageCommand becomes 0. That value goes to whichever case
    // matches it, or to the default parcel when none does.
    switch (NormalisePageCommand(command).value_or(0)) {
    case PageCommand::NewOrder:
        DrawNewOrder(p, s);
        break;
    case PageCommand::OrderState:
        DrawOrderState(p, s);
        break;
    case PageCommand::Departments:
        DrawDepartments(p, s);
        break;
    case PageCommand::Settings:
        DrawSettings(p, s);
        break;
    case PageCommand::CompanySettlement:
        DrawSettlement(p, s);
        break;
    case PageCommand::CompanyInfo:
        DrawCompany(p, s);
        break;
    case PageCommand::Points:
        DrawPoints(p, s);
        break;
    default:
        // A centred parcel filling 70% of the side.
        DrawParcel(p, QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7));
        break;
    }
    return image;
}

QIcon MenuIcon(int command) {
    QIcon icon;
    // Two sizes are stored, so the icon has a larger source when it is drawn above 32 pixels.
    icon.addPixmap(QPixmap::fromImage(MenuImage(command, 32)));
    icon.addPixmap(QPixmap::fromImage(MenuImage(command, 64)));
    return icon;
}

} // namespace ShellIcons
