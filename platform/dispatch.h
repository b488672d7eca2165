#pragma once
// Guarded dispatch: every event handler, creation handler and timer tick runs
// through guarded(). An error escaping the handler ends it at that point (earlier
// steps stay done) and is shown in the standard error dialog; nothing ever crosses
// Qt's event loop.

#include <QString>

#include <functional>

namespace dispatch {

//! Runs \a handler; an escaping error is shown in the standard error dialog.
//! \returns true when the handler ran to its end.
bool guarded(const std::function<void()> &handler) noexcept;

//! The text the standard error dialog shows for an error message: a full stop is
//! added when the text is not empty and its last character codes above '.'.
QString errorDialogText(const QString &message);

} // namespace dispatch
