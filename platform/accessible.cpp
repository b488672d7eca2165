#include "accessible.h"

#include "gauge.h"
#include "image.h"
#include "label.h"

#include <QAccessibleWidget>

namespace accessibility {

namespace {

class AccessibleGauge final : public QAccessibleWidget
{
public:
    explicit AccessibleGauge(TGauge *gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QStringLiteral("%1%").arg(static_cast<const TGauge *>(widget())->PercentDone());
        return QAccessibleWidget::text(t);
    }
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

QAccessibleInterface *controlFactory(const QString &className, QObject *object)
{
    // Asked for every widget's base classes in turn: only a widget of exactly this
    // class is a bare area.
    if (className == QLatin1StringView("QWidget") && object->metaObject() == &QWidget::staticMetaObject)
        return new AccessibleArea(static_cast<QWidget *>(object));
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
        return true;
    }();
    Q_UNUSED(installed);
}

void nameChanged(QWidget *control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void showingChanged(QWidget *control)
{
    if (!QAccessible::isActive() || !control->isVisible())
        return;
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessibility
