#pragma once
// The check every file the program reads by name passes first: the file must be
// there and be a plain file. Anything else that exists (a folder, a device, a
// named pipe) is refused before it is opened: opening a named pipe would wait
// for a writer for ever. And where such a file is found: in the working folder
// first, as the quiz was designed, then among the program's own files, so that
// a start from another folder (a shortcut without a working folder, the zip
// started by its full path) finds them too.

#include <QString>

namespace files {

//! \a fileName in double quotes, as the error messages show it.
QString quoted(const QString &fileName);

//! Why \a fileName cannot be read: "Файл "<name>" не знайдено" when it is empty
//! or names nothing, \a unreadable when it names something other than a plain
//! file; empty for a plain file.
QString plainFileProblem(const QString &fileName, const QString &unreadable);

//! The file read for \a fileName: as named (a relative name in the working
//! folder) where anything of that name is there, else the one of that name in
//! \a ownFolder where there is one, else \a fileName itself, whose error then
//! names it as the program does.
QString located(const QString &fileName, const QString &ownFolder);

//! located() among the program's own files: program_files::folder(), or the
//! folder setOwnFolder() named.
QString located(const QString &fileName);

//! Where located() finds the program's own files from now on; empty for
//! program_files::folder() again. The tests name a folder of their own: their
//! programs lie elsewhere than the program's, and a file a test takes away must
//! be gone wherever the program looks.
void setOwnFolder(const QString &folder);

} // namespace files
