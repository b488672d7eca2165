#include "file_faults.h"

#include <QDir>
#include <QFile>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
//! The user nobody: file access checks for it follow the permissions.
constexpr uid_t Nobody = 65534;
//! Whether file access checks are made as nobody (see makeUnreadable).
bool s_asNobody = false;
} // namespace

namespace file_faults {

bool makeUnreadable(const QString &good, const QString &file, QString &why)
{
    if (!QFile::copy(good, file) || !QFile::setPermissions(file, {}))
        return false;
    // Permissions do not stop root. Then the file access checks of this
    // thread (the one that reads the files) are made as nobody, which may
    // still read the other files and the folder.
    if (QFile(file).open(QIODevice::ReadOnly) && ::geteuid() == 0) {
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!QFile::setPermissions(QDir::currentPath(), everyone))
            return false;
        ::setfsuid(Nobody);
        s_asNobody = ::setfsuid(Nobody) == int(Nobody);
    }
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly)) {
        restoreAccess();
        why = u"permissions do not stop this user from reading"_s;
        return false;
    }
    return true;
}

bool makePipe(const QString &file, QString &)
{
    return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0;
}

void restoreAccess()
{
    if (s_asNobody)
        ::setfsuid(::geteuid());
    s_asNobody = false;
}

} // namespace file_faults
