#pragma once

#include <QString>
#include <QWidget>

// The one-line bar above the work pages that names the page shown. User-interface thread only.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 22;

    explicit CaptionBar(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString GetCaption() const { return m_caption; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption = QStringLiteral("Caption Text");
};
