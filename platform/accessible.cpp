#include "accessible.h"

#include "dispatch.h"
#include "form.h"
#include "gauge.h"
#include "image.h"
#include "label.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace accessibility {

namespace {

std::function<void(QAccessibleEvent *)> &eventRecorder()
{
    static std::function<void(QAccessibleEvent *)> recorder;
    return recorder;
}

//! Hands \a event to the recorder only, for an event Qt raises itself.
void record(QAccessibleEvent *event)
{
    if (eventRecorder())
        eventRecorder()(event);
}

//! Hands \a event to the screen reader (and the recorder).
void send(QAccessibleEvent *event)
{
    record(event);
    QAccessible::updateAccessibility(event);
}

} // namespace

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
//! One announcement where Qt has no announcement event: a notification of no
//! size in the window's corner, named by its text, that comes up once (screen
//! readers say a notification that comes up). Each has its own: a reader that is
//! behind asks for the name when it gets to the event, and a notification
//! renamed in the meantime would have it say the later text twice.
class Notice final : public QWidget
{
    Q_OBJECT
public:
    Notice(QWidget *window, const QString &text) : QWidget(window), m_text(text)
    {
        setObjectName(QStringLiteral("announcement"));
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Long enough for a reader that lags behind the program to ask for it.
        QTimer::singleShot(60000, this, &QObject::deleteLater);
    }

    const QString &text() const { return m_text; }

private:
    const QString m_text;
};
#endif

//! Gathers what one window announces while a handler runs and has it said once
//! the handler ended, as one announcement.
class Announcer final : public QObject
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("announcer"));
        m_flush.setSingleShot(true);
        m_flush.setInterval(0);
        connect(&m_flush, &QTimer::timeout, this, [this] { dispatch::guarded([this] { flush(); }); });
    }

    void add(const QString &text)
    {
        // Line by line, without the blank ones a label may show.
        for (const QString &line : text.split(u'\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                m_pending << trimmed;
        }
        m_flush.start();
    }

    //! What is gathered is said now, not once the handler ended.
    void flushNow()
    {
        m_flush.stop();
        flush();
    }

private:
    void flush()
    {
        const QString text = m_pending.join(u'\n');
        m_pending.clear();
        if (text.isEmpty() || !isActive() || !m_window->isVisible())
            return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent event(m_window, text);
        send(&event);
#else
        auto *notice = new Notice(m_window, text);
        notice->show(); // Qt tells the reader that it came up
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        record(&shown);
#endif
    }

    QWidget *const m_window;
    QStringList m_pending;
    QTimer m_flush;
};

namespace {

//! A progress bar whose value is the gauge's progress within its bounds; the
//! pupil cannot set it.
class AccessibleGauge final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleGauge(TGauge *gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QStringLiteral("%1%").arg(gauge()->PercentDone());
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return gauge()->Progress(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return gauge()->MaxValue(); }
    QVariant minimumValue() const override { return gauge()->MinValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    const TGauge *gauge() const { return static_cast<const TGauge *>(widget()); }
};

//! A top-level window is a frame named by its caption (Qt would present a plain
//! widget as an anonymous filler, and a screen reader could not say which
//! window the pupil is in).
class AccessibleForm final : public QAccessibleWidget
{
public:
    explicit AccessibleForm(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}
};

//! Static text whose name is the caption as drawn. A label with an empty caption
//! draws nothing, so it is not showing, whatever its widget's visibility.
class AccessibleLabel final : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(TLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->ShownText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (label()->Caption().isEmpty())
            s.invisible = true;
        return s;
    }

    //! The designed rectangle, without the ink of the text that reaches past it.
    QRect rect() const override
    {
        if (!label()->isVisible())
            return QRect();
        const QRect designed = label()->DesignedRect();
        return QRect(label()->parentWidget()->mapToGlobal(designed.topLeft()), designed.size());
    }

private:
    const TLabel *label() const { return static_cast<const TLabel *>(widget()); }
};

//! A picture with the window's moves (TImage::addMove) as actions beside the
//! focus action, each with its key as its key binding.
class AccessibleImage final : public QAccessibleWidget
{
public:
    explicit AccessibleImage(TImage *image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (image()->isVisible() && image()->isEnabled())
            for (const TImage::Move &move : image()->Moves())
                names << move.name;
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (!image()->RunMove(actionName))
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        for (const TImage::Move &move : image()->Moves())
            if (move.name == actionName)
                return {QKeySequence(move.key).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    TImage *image() const { return static_cast<TImage *>(widget()); }
};

//! A bare area that only carries its parent's content (a window's client area, a
//! text box's viewport) is named after its parent, so that no showing object is
//! nameless to a screen reader.
class AccessibleArea final : public QAccessibleWidget
{
public:
    explicit AccessibleArea(QWidget *area) : QAccessibleWidget(area, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && widget()->parentWidget())
            if (QAccessibleInterface *parent = QAccessible::queryAccessibleInterface(widget()->parentWidget()))
                return parent->text(QAccessible::Name);
        return QAccessibleWidget::text(t);
    }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
class AccessibleNotice final : public QAccessibleWidget
{
public:
    explicit AccessibleNotice(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Notice *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};
#endif

//! Follows assistive technology coming and going. Qt asks its platform whether
//! one listens, but tells its observers when that changes; an observer also
//! hears it when the platform has none to ask (as offscreen).
class ActivationWatch final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        m_active = active;
        const bool listening = isActive();
        m_tabStops.removeAll(nullptr);
        for (const QPointer<QWidget> &control : std::as_const(m_tabStops))
            setTabStop(control, listening);
    }
    bool active() const { return m_active; }

    void addTabStop(QWidget *control)
    {
        m_tabStops << control;
        setTabStop(control, isActive());
    }

private:
    static void setTabStop(QWidget *control, bool stop)
    {
        control->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
        if (stop || !control->hasFocus())
            return;
        // Where Tab would have gone from here.
        QWidget *next = control->nextInFocusChain();
        while (next != control
               && !(next->window() == control->window() && (next->focusPolicy() & Qt::TabFocus)
                    && next->isVisible() && next->isEnabled()))
            next = next->nextInFocusChain();
        if (next != control)
            next->setFocus(Qt::TabFocusReason);
        else
            control->clearFocus();
    }

    bool m_active = false;
    QList<QPointer<QWidget>> m_tabStops;
};

ActivationWatch &activationWatch()
{
    static ActivationWatch watch;
    return watch;
}

QAccessibleInterface *controlFactory(const QString &className, QObject *object)
{
    // Asked for every widget's base classes in turn: only a widget of exactly this
    // class is a bare area.
    if (className == QLatin1StringView("QWidget") && object->metaObject() == &QWidget::staticMetaObject)
        return new AccessibleArea(static_cast<QWidget *>(object));
    if (className == QLatin1StringView("TForm"))
        return new AccessibleForm(static_cast<TForm *>(object));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto *notice = qobject_cast<Notice *>(object))
        return new AccessibleNotice(notice);
#endif
    if (className == QLatin1StringView("TLabel"))
        return new AccessibleLabel(static_cast<TLabel *>(object));
    if (className == QLatin1StringView("TImage"))
        return new AccessibleImage(static_cast<TImage *>(object));
    if (className == QLatin1StringView("TShape"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == QLatin1StringView("TGauge"))
        return new AccessibleGauge(static_cast<TGauge *>(object));
    return nullptr;
}

} // namespace

void registerControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        QAccessible::installActivationObserver(&activationWatch());
        return true;
    }();
    Q_UNUSED(installed);
}

bool isActive()
{
    registerControls();
    return QAccessible::isActive() || activationWatch().active();
}

void tabStopWhileActive(QWidget *control)
{
    registerControls();
    activationWatch().addTabStop(control);
}

void nameChanged(QWidget *control)
{
    if (!isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    send(&event);
}

void showingChanged(QWidget *control)
{
    if (!isActive() || !control->isVisible())
        return;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(control, changed);
    send(&event);
}

void valueChanged(QWidget *control, int value)
{
    if (!isActive())
        return;
    QAccessibleValueChangeEvent event(control, value);
    send(&event);
}

void checkedChanged(QWidget *control)
{
    if (!isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    send(&event);
}

void announce(QWidget *context, const QString &text)
{
    if (!isActive() || text.trimmed().isEmpty())
        return;
    registerControls();
    QWidget *window = context->window();
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    announcer->add(text);
}

void sayPending()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
            announcer->flushNow();
}

void setEventRecorder(std::function<void(QAccessibleEvent *)> recorder)
{
    eventRecorder() = std::move(recorder);
}

} // namespace accessibility

#include "accessible.moc"
