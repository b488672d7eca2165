#include "gauge.h"

#include "accessible.h"

#include <QPainter>

#include <algorithm>

TGauge::TGauge(QWidget *parent, int left, int top, int width, int height)
    : TGraphicControl(parent)
{
    controls::place(this, left, top, width, height);
    accessibility::registerControls();
}

void TGauge::setRange(int min, int max)
{
    m_min = min;
    m_max = std::max(min, max);
    setProgress(m_progress);
}

void TGauge::setProgress(int progress)
{
    const int held = std::clamp(progress, m_min, m_max);
    if (held == m_progress)
        return;
    const int tenthBefore = PercentDone() / 10;
    m_progress = held;
    update();
    // A screen reader hears of the change at each tenth of the range, not at
    // every step: a countdown steps ten times a second, and a reader that had
    // to keep up with it would fall behind and drop what the window says.
    if (PercentDone() / 10 != tenthBefore)
        accessibility::valueChanged(this, held);
}

int TGauge::PercentDone() const
{
    if (m_max == m_min)
        return 0;
    // 64-bit: a range near the Integer limits must not overflow.
    return int(qint64(m_progress - m_min) * 100 / (qint64(m_max) - m_min));
}

void TGauge::setForeColor(TColor color)
{
    m_foreColor = color;
    update();
}

void TGauge::setBackColor(TColor color)
{
    m_backColor = color;
    update();
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const qint64 span = qint64(m_max) - m_min;
    const int doneWidth = span == 0 ? 0 : int(inner.width() * (qint64(m_progress) - m_min) / span);
    const QRect done(inner.left(), inner.top(), doneWidth, inner.height());
    const QRect rest(inner.left() + doneWidth, inner.top(), inner.width() - doneWidth, inner.height());
    p.fillRect(done, QColor(m_foreColor));
    p.fillRect(rest, QColor(m_backColor));
    p.setPen(QColor(clBlack));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // The text reads in either part: in the back colour over the done part and in
    // the fore colour over the rest.
    const QString text = QString::number(PercentDone()) + u'%';
    p.setFont(font());
    p.save();
    p.setClipRect(done);
    p.setPen(QColor(m_backColor));
    p.drawText(inner, Qt::AlignCenter, text);
    p.restore();
    p.setClipRect(rest);
    p.setPen(QColor(m_foreColor));
    p.drawText(inner, Qt::AlignCenter, text);
}
