#pragma once
// A small notice that slides in at a corner of the screen, stays a while and hides
// itself: a title line over a message text. It never takes the focus and has no
// task-bar button; a click on it changes nothing, except on its buttons (snooze,
// open) when it has them.
//
// The settings are plain members, read when Show() runs.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QTimer;
class QVariantAnimation;

namespace vostrel {

class SlidingNotice : public QWidget {
    Q_OBJECT
public:
    enum class Phase { Hidden, SlidingIn, Staying };

    explicit SlidingNotice(QWidget *parent = nullptr);
    ~SlidingNotice() override;

    int AnimateTime = 400;  // ms the slide takes
    int StayTime = 2000;    // ms it stays in place after the slide
    // Top left of the final place of a notice of the designed size, used when
    // AutoPosition is off; a taller notice ends at the same bottom edge.
    int PositionX = 0;
    int PositionY = 0;
    bool AutoPosition = true;  // bottom right of the primary screen's work area
    QString Title;
    QString MessageText;
    QFont TitleFont;
    QFont MessageFont;
    QColor TitleColor;
    QColor MessageColor;
    // A notice made for one showing deletes itself once it has hidden.
    bool DeleteWhenHidden = false;
    // Caption of a button at the bottom right; empty: no button.
    QString SnoozeText;
    // Caption of a button left of the snooze button (at the bottom right without
    // one); empty: no button.
    QString OpenText;
    // How the message's lines lie across the notice: centred, or to the left for a
    // list.
    Qt::Alignment MessageAlignment = Qt::AlignHCenter;

    // Slides the notice in (again from the start when it is already showing).
    void Show();
    Phase phase() const { return m_phase; }
    // Top left of the place where the slide ends.
    QPoint finalPosition() const;

    // The designed size: the least a notice takes.
    static QSize noticeSize();
    // Where the snooze and the open buttons sit inside the notice (empty without).
    QRect snoozeButtonRect() const;
    QRect openButtonRect() const;
    // The full size for the current title, message and fonts: the designed size, or
    // taller for a long message (up to three times as tall).
    QSize contentSize() const;
    // Where the title and the message are drawn, in the notice's own coordinates at
    // its full size as last shown.
    QRect titleRect() const;
    QRect messageRect() const;

signals:
    void hidden();
    // A button was clicked; the notice hides right after.
    void snoozeClicked();
    void openClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setSlideProgress(double progress);
    int titleBandHeight() const;
    int bottomSpace() const;
    int buttonWidth(const QString &text) const;
    void finish();

    Phase m_phase = Phase::Hidden;
    QPoint m_final;
    QSize m_size;
    QVariantAnimation *m_slide = nullptr;
    QTimer *m_stay = nullptr;
};

} // namespace vostrel
