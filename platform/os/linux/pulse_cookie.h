#pragma once
// The cookie the sound server's client library, libpulse, shows the server, found
// as libpulse finds it but without libpulse and without writing anything. Left to
// itself, libpulse makes or fills a cookie file wherever it finds none it can read
// whole, and the program writes no file, also not on its way to the sound server:
// where libpulse would write, the sound module hands it the empty cookie instead,
// which is what libpulse itself sends when it has none. No server needs a cookie
// it has not given out: a server of the user's own knows the user by the socket,
// PipeWire asks for none, and one that asks for a cookie wrote it before the
// program ran. Qt Core and the system's file calls only, so that a test links it
// alone and hands it an environment of its own.

#include <QProcessEnvironment>
#include <QString>

//! What libpulse finds its cookie by: the process's environment, the home folder
//! the password database holds for its user, and the system's client
//! configuration file.
struct PulseSetting
{
    QProcessEnvironment environment;
    //! Where HOME (or USERPROFILE) is unset.
    QString passwordHome;
    QString systemConfig;

    //! This process's setting, as libpulse in it finds it.
    static PulseSetting ofThisProcess();
};

//! What libpulse does about its cookie.
struct PulseCookie
{
    enum class Fate {
        //! It reads a whole cookie from the file and writes none.
        Read,
        //! It would make or fill the file (its own cookie where it can: where it
        //! cannot, or has no folder for it and the file is empty, it sends the
        //! empty cookie), after it has looked for the application's cookie:
        //! handing it the empty cookie as the application's keeps it from writing.
        Written,
        //! It would make or fill the file PULSE_COOKIE names, which it reads before
        //! any other: only PULSE_COOKIE itself, set to the empty cookie before
        //! libpulse starts, keeps it from writing.
        WrittenFromEnvironment,
    };

    Fate fate;
    QString file;
};

//! A file every process reads a cookie of zeros from and nobody writes to:
//! libpulse's empty cookie.
inline constexpr char EmptyPulseCookie[] = "/dev/zero";

//! \returns what libpulse does about its cookie in \a setting; it reads files and
//! folders there and writes none. A cookie that a remote X11 display holds for
//! libpulse is not seen here: libpulse takes one only after PULSE_COOKIE and
//! before the application's, so it writes nothing for it either way.
PulseCookie findPulseCookie(const PulseSetting &setting);

//! The home folder the password database holds for this process's user; empty
//! where it holds none.
QString passwordHome();
