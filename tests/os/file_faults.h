#pragma once
// The run-time file faults that each system makes its own way, one file per
// system: linux/file_faults.cpp (permissions, a named pipe), windows/file_faults.cpp
// (a file another program holds open without sharing it).

#include <QString>

namespace file_faults {

//! Puts a copy of \a good at \a file that the test's process cannot read; false,
//! with a reason in \a why, when the system lets it read anyway.
bool makeUnreadable(const QString &good, const QString &file, QString &why);

//! Puts a named pipe at \a file: opening it for reading waits for a writer that
//! never comes. False, with a reason in \a why, where the file system has none.
bool makePipe(const QString &file, QString &why);

//! Every file readable again, as before makeUnreadable.
void restoreAccess();

} // namespace file_faults
