#include "file_faults.h"

#include <QDir>
#include <QFile>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace {
//! The handle that holds the unreadable file open, sharing nothing.
HANDLE s_holder = INVALID_HANDLE_VALUE;
} // namespace

namespace file_faults {

bool makeUnreadable(const QString &good, const QString &file, QString &why)
{
    if (!QFile::copy(good, file))
        return false;
    // What makes a file unreadable on a pupil's PC: another program has it open
    // and shares it with nobody (a sound editor, a virus scanner).
    const std::wstring path = QDir::toNativeSeparators(QDir::current().absoluteFilePath(file)).toStdWString();
    s_holder = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (s_holder == INVALID_HANDLE_VALUE)
        return false;
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly)) {
        restoreAccess();
        why = u"a file held open without sharing can still be read here"_s;
        return false;
    }
    return true;
}

bool makePipe(const QString &, QString &why)
{
    why = u"Windows has no named pipes in the file system"_s;
    return false;
}

void restoreAccess()
{
    if (s_holder != INVALID_HANDLE_VALUE)
        CloseHandle(s_holder);
    s_holder = INVALID_HANDLE_VALUE;
}

} // namespace file_faults
