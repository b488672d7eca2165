#include "image.h"

#include "accessible.h"
#include "dispatch.h"
#include "hidpi.h"

#include <QKeyEvent>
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
    if (picture.isNull() && !hasFocus())
        return;
    QPainter p(this);
    if (!picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_stretch);
        if (m_stretch)
            p.drawPixmap(rect(), picture);
        else
            p.drawPixmap(0, 0, picture);
    }
    if (hasFocus()) {
        // Drawn in both black and white so it shows on any picture, also through
        // the hatching of a frame lying over the picture.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TImage::addMove(const QString &name, int key, std::function<void()> handler)
{
    m_moves.push_back({name, key, std::move(handler)});
}

bool TImage::RunMove(const QString &name)
{
    for (const Move &move : m_moves) {
        if (move.name != name)
            continue;
        if (isVisible() && isEnabled())
            dispatch::guarded(move.handler);
        return true;
    }
    return false;
}

void TImage::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        for (const Move &move : m_moves) {
            if (move.key == event->key()) {
                if (!event->isAutoRepeat())
                    RunMove(move.name);
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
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
