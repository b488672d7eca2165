#include "dispatch.h"

#include "application.h"
#include "errors.h"

namespace dispatch {

QString errorDialogText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

bool guarded(const std::function<void()> &handler) noexcept
{
    QString text;
    try {
        handler();
        return true;
    } catch (const EPlatformError &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Невідома помилка");
    }
    try {
        if (Application)
            Application->ShowException(text);
    } catch (...) {
        // Showing the dialog itself failed (out of memory, say): nothing more can be
        // told to the user, and the loop must go on.
    }
    return false;
}

} // namespace dispatch
