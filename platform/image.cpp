#include "image.h"

#include "accessible.h"
#include "background.h"
#include "dispatch.h"
#include "hidpi.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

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

// The pictures for a high-density screen, decoded in the background after the
// first window has been painted: start-up and that first paint do not wait for
// them, and a window shown later finds its pictures ready. Only the decoded QImage
// crosses from the worker; the pixmap is made and handed to the controls on the
// GUI thread.
class DoubledPictures : public QObject
{
public:
    static DoubledPictures &instance()
    {
        static QPointer<DoubledPictures> one;
        if (!one)
            one = new DoubledPictures(QCoreApplication::instance());
        return *one;
    }

    void add(TImage *image)
    {
        m_waiting.emplace_back(image);
        if (m_running || m_watching)
            return;
        // Started by the first paint of anything.
        m_watching = true;
        QCoreApplication::instance()->installEventFilter(this);
    }

    //! Waiting for the first paint, about to decode, or decoding.
    bool busy() const { return m_watching || m_running; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_watching) {
            m_watching = false;
            m_running = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // Once this paint is done and on screen.
            QTimer::singleShot(0, this, &DoubledPictures::start);
        }
        return false;
    }

private:
    explicit DoubledPictures(QObject *parent) : QObject(parent)
    {
        // The program is ending: the worker stops after the picture in hand (Qt
        // waits for it before the application goes).
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { m_cancelled->store(true); });
    }

    void start()
    {
        prune();
        QStringList paths;
        for (const QPointer<TImage> &image : m_waiting)
            if (!paths.contains(image->m_pendingPath))
                paths.append(image->m_pendingPath);
        m_running = !paths.isEmpty() && !m_cancelled->load();
        if (!m_running)
            return;
        const qreal ratio = m_waiting.front()->devicePixelRatioF();
        background::start([this, paths, ratio, cancelled = m_cancelled] {
            for (const QString &path : paths) {
                if (cancelled->load())
                    break;
                QImage picture = hidpi::loadImage(path, ratio);
                QMetaObject::invokeMethod(this, [this, path, picture = std::move(picture)]() mutable {
                    deliver(path, std::move(picture));
                }, Qt::QueuedConnection);
            }
            QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
        });
    }

    void deliver(const QString &path, QImage picture)
    {
        const QPixmap pixmap = QPixmap::fromImage(std::move(picture));
        for (const QPointer<TImage> &image : m_waiting)
            if (image && image->m_pendingPath == path) {
                image->m_pendingPath.clear();
                image->m_picture = pixmap;
            }
    }

    void finish()
    {
        m_running = false;
        // Pictures set while the worker ran.
        start();
    }

    //! Drops the controls gone and those whose picture is decoded already.
    void prune()
    {
        std::erase_if(m_waiting,
                      [](const QPointer<TImage> &image) { return !image || image->m_pendingPath.isEmpty(); });
    }

    std::vector<QPointer<TImage>> m_waiting;
    bool m_watching = false;
    bool m_running = false;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
};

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
        DoubledPictures::instance().add(this);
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

bool TImage::preparingDoubled()
{
    if (!QCoreApplication::instance())
        return false;
    return DoubledPictures::instance().busy();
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
