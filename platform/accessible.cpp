#include "accessible.h"

#include "gauge.h"
#include "image.h"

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

QAccessibleInterface *controlFactory(const QString &className, QObject *object)
{
    if (className == QLatin1StringView("TImage"))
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

} // namespace accessibility
