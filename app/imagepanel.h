#pragma once
// A panel that fills itself with its colour, draws its picture at natural size from
// the top-left corner, and may show a centred caption: the main panel, the header
// strip, the weekday headers, the cell panels and the bottom panel are all one.

#include "app/picturemode.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vostrel {

class ImagePanel : public QWidget {
    Q_OBJECT
public:
    ImagePanel(const QString &name, QWidget *parent);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color);
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    PictureMode pictureMode() const { return m_pictureMode; }
    void setPictureMode(PictureMode mode);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The caption as drawn: whole, or cut to the panel's width with an ellipsis.
    QString displayedCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QColor m_fontColor = Qt::white;
    QImage m_picture;
    PictureMode m_pictureMode = PictureMode::Natural;
    QString m_caption;
};

// Tag of a control, as the weekend colouring reads it: 10 weekend, 5 weekday, 0 none.
int ControlTag(const QObject *control);
void SetControlTag(QObject *control, int tag);

} // namespace vostrel
