/*
 * Keeps a widget's tooltip title and text as dynamic properties and builds a rich-text tooltip
 * from them; the getters read those properties back, empty for a widget Set never touched.
 */
#include "TitledToolTip.h"

#include <QVariant>
#include <QWidget>

namespace TitledToolTip {

namespace {
const char* const kTitle = "parceloToolTipTitle";
const char* const kText = "parceloToolTipText";
} // namespace

void Set(QWidget* widget, const QString& title, const QString& text) {
    widget->setProperty(kTitle, title);
    widget->setProperty(kText, text);
    // The text is escaped so markup in it shows as typed, and each newline becomes <br>, which
    // rich text needs for a line break.
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    widget->setToolTip(
        QStringLiteral("<p style='white-space:pre'><b>%1</b></p><p>%2</p>").arg(title.toHtmlEscaped(), body));
}

QString TitleOf(const QWidget* widget) {
    return widget->property(kTitle).toString();
}

QString TextOf(const QWidget* widget) {
    return widget->property(kText).toString();
}

} // namespace TitledToolTip
