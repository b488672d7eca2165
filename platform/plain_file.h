#pragma once
// The check every file the program reads by name passes first: the file must be
// there and be a plain file. Anything else that exists (a folder, a device, a
// named pipe) is refused before it is opened: opening a named pipe would wait
// for a writer for ever.

#include <QString>

namespace files {

//! \a fileName in double quotes, as the error messages show it.
QString quoted(const QString &fileName);

//! Why \a fileName cannot be read: "Файл "<name>" не знайдено" when it is empty
//! or names nothing, \a unreadable when it names something other than a plain
//! file; empty for a plain file.
QString plainFileProblem(const QString &fileName, const QString &unreadable);

} // namespace files
