#pragma once
// Where the files the program brings along lie (the quiz's pictures and sounds),
// as each system installs them: on Linux the package's data folder, apart from
// the program (share/labworks beside libexec/labworks), or the program's own
// folder in a build tree; on Windows the program's own folder (the MSI's and the
// zip's folder); on the web the working folder of the program's file system,
// where the page puts the site's copies.

#include <QString>

namespace program_files {

//! The folder of the program's own files. Needs the application object.
QString folder();

} // namespace program_files
