#include "image.h"

#include "accessible.h"
#include "dispatch.h"
#include "hidpi.h"
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {
TMouseButton toButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}
} // namespace

TImage::TImage(QWidget *parent, int left, int top, int width, int height)
    : TGraphicControl(parent)
{
    controls::place(this, left, top, width, height);
    accessibility::registerControls();
}

void TImage::setPicture(const QString &path)
{
    // On a high-density screen a picture drawn at twice the resolution, where
    // there is one, keeps it sharp at the same size in device-independent pixels.
    // Decoding it costs four times the memory and time of the plain one, so it
    // waits until the picture is needed: a window never visited costs nothing.
    if (devicePixelRatioF() > 1.0 && hidpi::hasDoubled(path)) {
        m_picture = QPixmap();
        m_pendingPath = path;
        update();
        return;
    }
    // At design size the picture shares the program's compiled-in pixels.
    setPicture(hidpi::loadPixmap(path, 1.0));
}

void TImage::setPicture(const QPixmap &pixmap)
{
    m_pendingPath.clear();
    m_picture = pixmap;
    update();
}

const QPixmap &TImage::Picture() const
{
    if (!m_pendingPath.isEmpty())
        m_picture = hidpi::loadPixmap(std::exchange(m_pendingPath, QString()), devicePixelRatioF());
    return m_picture;
}

void TImage::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    const QPixmap &picture = Picture();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_stretch);
    if (m_stretch)
        p.drawPixmap(rect(), picture);
    else
        p.drawPixmap(0, 0, picture);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (!OnMouseDown)
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    const TMouseButton button = toButton(event->button());
    dispatch::guarded([&] { OnMouseDown(this, button, event->modifiers(), pos.x(), pos.y()); });
}

void TImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!OnMouseMove)
        return QWidget::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    dispatch::guarded([&] { OnMouseMove(this, event->modifiers(), pos.x(), pos.y()); });
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!OnMouseUp)
        return QWidget::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const TMouseButton button = toButton(event->button());
    dispatch::guarded([&] { OnMouseUp(this, button, event->modifiers(), pos.x(), pos.y()); });
}
