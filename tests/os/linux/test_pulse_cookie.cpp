// Where the sound module finds that libpulse would read its cookie, or would make
// or fill a cookie file, as libpulse itself finds it: PULSE_COOKIE, the client
// configuration's cookie-file (from the first client.conf that opens, its ".d"
// folder and includes), libpulse's own cookie and the old one in the home folder.
// Each row builds its files in a folder of its own, with an environment of its
// own that names nothing outside it; the real environment and home are never read.
// Every row also checks that finding wrote nothing.

#include "pulse_cookie.h"

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

//! A file or folder a row makes, its path under the row's folder.
struct Entry
{
    // Relative to the row's folder, with no slash in front: check() joins the two with one and
    // makes the folders above it. "@" is not replaced here, unlike in the content.
    QString path;
    // Passes through check()'s placed(), so an "@" in it becomes the row's folder; left unused for
    // a folder.
    QByteArray content;
    // Makes path itself a folder; otherwise what stands before its last slash is made as folders
    // and the rest is a file.
    bool folder = false;
    //! The permissions it is left with; none for those it is made with.
    QFileDevice::Permissions permissions = {};
};
using Entries = QList<Entry>;

namespace {

// These name the owner's bits alone, which are the ones that count, since the process that runs
// the rows owns what they make. For root that holds only after initTestCase().
constexpr auto ReadOnly = QFileDevice::ReadOwner;
// Opening for reading fails although the file is there, which tells "unreadable" from "missing" in
// the rows.
constexpr auto WriteOnly = QFileDevice::WriteOwner;
// For a folder: it can be listed and entered, but nothing can be made in it.
constexpr auto Locked = QFileDevice::ReadOwner | QFileDevice::ExeOwner;

// 256 bytes is the length of a whole libpulse cookie. The filler has no "@" in it, so check()
// writes it at that length.
Entry cookie(const QString &path, QFileDevice::Permissions permissions = {})
{
    return {path, QByteArray(256, 'c'), false, permissions};
}

//! Less than a cookie: libpulse writes a new one over it where it may.
Entry shortCookie(const QString &path, QFileDevice::Permissions permissions = {})
{
    // One byte under the length cookie() uses, so the rows test the limit itself: 256 is whole,
    // 255 is short.
    return {path, QByteArray(255, 'c'), false, permissions};
}

// A file with the given content, mostly a client configuration; with "" it is a file of no bytes,
// used as a cookie still to fill or as a plain file that blocks a path below it.
Entry text(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions = {})
{
    return {path, content, false, permissions};
}

// Needed only where the folder itself matters, standing where a file is looked for or having
// permissions of its own; folders above a file come with the file.
Entry folder(const QString &path, QFileDevice::Permissions permissions = {})
{
    return {path, {}, true, permissions};
}

// These paths agree with HOME=@/home in the rows. A row that sets XDG_CONFIG_HOME moves libpulse's
// own cookie away from here, but not the client configuration.
const QString OwnCookie = u"home/.config/pulse/cookie"_s;
const QString UserConfig = u"home/.config/pulse/client.conf"_s;
const QString OldUserConfig = u"home/.pulse/client.conf"_s;
// check() hands this to the finder as the system's configuration, so the one of the machine plays
// no part in the result.
const QString SystemConfig = u"etc/pulse/client.conf"_s;

//! What the rows expect when libpulse finds no cookie and makes its own.
const QString OwnCookieWritten = u"written @/home/.config/pulse/cookie"_s;

} // namespace

// Lets a list of entries be the type of a test column, for addColumn() and QFETCH.
Q_DECLARE_METATYPE(Entries)

class TestPulseCookie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void environmentCookie_data();
    // The four test functions differ only in their tables: check() fetches from whichever row Qt
    // Test is running. It is the last call in each, so a failed check inside it leaves nothing
    // more to run.
    void environmentCookie() { check(); }
    void clientConfig_data();
    void clientConfig() { check(); }
    void configPlaces_data();
    void configPlaces() { check(); }
    void ownCookie_data();
    void ownCookie() { check(); }

private:
    // Each _data function calls this first, since a row can only be filled once its columns exist.
    static void addColumns();
    static void check();
};

// Qt Test runs this before the first row, and a failure here keeps the rows from running at all,
// rather than letting the permission rows fail for a wrong reason.
void TestPulseCookie::initTestCase()
{
    // Root may read and write any file, whatever its permissions say, so the rows
    // with a file it may not read or write would find it readable and writable.
    // Without the two capabilities that grant this, root meets permissions as a
    // file's owner does (and still owns every file a row makes).
    if (geteuid() != 0)
        return;
    // Process number 0 means the calling thread, which is also the one the rows run on.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface spreads each capability set over two 32-bit words, so the kernel
    // fills an array, not one structure.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    // The present sets are read first because capset replaces them whole; starting from zeros
    // would also drop the capabilities that are to stay.
    QCOMPARE(syscall(SYS_capget, &header, data), 0L);
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // The capability's number picks the word by division and the bit by remainder:
        // CAP_DAC_OVERRIDE is 1, so it is bit 1 (value 2) of word 0.
        const quint32 bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        // The effective set must lie within the permitted one, so the bit leaves both. Once out of
        // the permitted set, the thread cannot raise it again for later rows.
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    QCOMPARE(syscall(SYS_capset, &header, data), 0L);
}

void TestPulseCookie::addColumns()
{
    // Each variable as NAME=value; "@" stands for the row's folder, here and in
    // the files' contents and the expected file.
    QTest::addColumn<QStringList>("environment");
    // Listed order is the order of making; permissions are then set from the last entry to the
    // first, so a folder must stand before the files in it.
    QTest::addColumn<Entries>("files");
    // "read FILE", "written FILE" (after the application's cookie) or
    // "written from PULSE_COOKIE FILE".
    QTest::addColumn<QString>("expected");
}

// PULSE_COOKIE comes first of all places. The rows show when it settles the answer, by a whole
// cookie or by a file that can be made or filled, and when the search goes on to the next place.
void TestPulseCookie::environmentCookie_data()
{
    addColumns();
    const QStringList home{u"HOME=@/home"_s};
    // Has both variables, so a cookie in PULSE_COOKIE that is passed over still leaves the home
    // folder to search.
    const QStringList mine = home + QStringList{u"PULSE_COOKIE=@/mine"_s};

    QTest::newRow("whole") << mine << Entries{cookie(u"mine"_s)} << u"read @/mine"_s;
    // The second cookie is whole too, so only the order of the places can decide this row.
    QTest::newRow("whole, before libpulse's own")
        << mine << Entries{cookie(u"mine"_s), cookie(OwnCookie)} << u"read @/mine"_s;
    QTest::newRow("whole, before the client configuration's")
        << mine << Entries{cookie(u"mine"_s), text(UserConfig, "cookie-file = @/conf\n"), cookie(u"conf"_s)}
        << u"read @/mine"_s;
    // A whole cookie need not be writable; write access matters only for one that has to be made
    // or filled.
    QTest::newRow("whole, read only") << mine << Entries{cookie(u"mine"_s, ReadOnly)} << u"read @/mine"_s;
    // A whole cookie further down the search does not help: a file that can be made at
    // PULSE_COOKIE ends the search there.
    QTest::newRow("missing: made") << mine << Entries{cookie(OwnCookie)} << u"written from PULSE_COOKIE @/mine"_s;
    // Neither folder exists, and the finder must tell that they could be made without making them;
    // the second snapshot in check() would show a new folder.
    QTest::newRow("missing with its folders: made")
        << (home + QStringList{u"PULSE_COOKIE=@/new/folders/mine"_s}) << Entries{}
        << u"written from PULSE_COOKIE @/new/folders/mine"_s;
    QTest::newRow("short: filled") << mine << Entries{shortCookie(u"mine"_s), cookie(OwnCookie)}
                                   << u"written from PULSE_COOKIE @/mine"_s;
    QTest::newRow("empty: filled") << mine << Entries{text(u"mine"_s, "")} << u"written from PULSE_COOKIE @/mine"_s;
    // Compare the row "short: filled": the same 255 bytes, but with no right to write them over
    // the next place is tried.
    QTest::newRow("short and read only: passed over")
        << mine << Entries{shortCookie(u"mine"_s, ReadOnly), cookie(OwnCookie)} << u"read @/home/.config/pulse/cookie"_s;
    // Being writable is not enough: a file that is there but cannot be read is not filled.
    QTest::newRow("unreadable: passed over")
        << mine << Entries{cookie(u"mine"_s, WriteOnly), cookie(OwnCookie)} << u"read @/home/.config/pulse/cookie"_s;
    QTest::newRow("a folder: passed over")
        << mine << Entries{folder(u"mine"_s), cookie(OwnCookie)} << u"read @/home/.config/pulse/cookie"_s;
    // "plain" is a file, so nothing can be made below it, whatever the permissions.
    QTest::newRow("under a file, cannot be made: passed over")
        << (home + QStringList{u"PULSE_COOKIE=@/plain/mine"_s}) << Entries{text(u"plain"_s, ""), cookie(OwnCookie)}
        << u"read @/home/.config/pulse/cookie"_s;
    // Here the path is possible and the folder exists, but it lacks the owner's write permission.
    // Root would pass that by but for initTestCase().
    QTest::newRow("in a folder closed to writing: passed over")
        << (home + QStringList{u"PULSE_COOKIE=@/locked/mine"_s}) << Entries{folder(u"locked"_s, Locked), cookie(OwnCookie)}
        << u"read @/home/.config/pulse/cookie"_s;
    QTest::newRow("passed over to the client configuration's")
        << (home + QStringList{u"PULSE_COOKIE=@/plain/mine"_s})
        << Entries{text(u"plain"_s, ""), text(UserConfig, "cookie-file = @/conf\n"), cookie(u"conf"_s)}
        << u"read @/conf"_s;
    // The variable is set, to nothing. The answer is "written", not "written from PULSE_COOKIE",
    // as the search went on to libpulse's own cookie.
    QTest::newRow("empty: as if unset") << (home + QStringList{u"PULSE_COOKIE="_s}) << Entries{} << OwnCookieWritten;
    // A relative name is taken from the pulse folder in XDG_CONFIG_HOME. The cookie directly in
    // the row's folder is there to be wrongly found.
    QTest::newRow("relative: in libpulse's folder")
        << QStringList{u"HOME=@/home"_s, u"XDG_CONFIG_HOME=@/xdg"_s, u"PULSE_COOKIE=mine"_s}
        << Entries{cookie(u"xdg/pulse/mine"_s), cookie(u"mine"_s)} << u"read @/xdg/pulse/mine"_s;
    // With no XDG_CONFIG_HOME the same name leads to .config/pulse under HOME.
    QTest::newRow("relative and missing: made in libpulse's folder")
        << (home + QStringList{u"PULSE_COOKIE=mine"_s}) << Entries{cookie(u"mine"_s)}
        << u"written from PULSE_COOKIE @/home/.config/pulse/mine"_s;
    // The device gives as many bytes as are asked for, so it reads as a whole cookie. It lies
    // outside the row's folder, so check() compares its path as it is, without "@".
    QTest::newRow("the empty cookie") << (home + QStringList{u"PULSE_COOKIE=/dev/zero"_s}) << Entries{}
                                      << u"read /dev/zero"_s;
}

// These rows leave PULSE_COOKIE unset, so the client configuration decides. They cover the cookie
// it names, then the reading of its lines, includes and .d folder. Where that yields no name,
// libpulse's own cookie is the answer, so OwnCookieWritten here means "no name was taken".
void TestPulseCookie::clientConfig_data()
{
    addColumns();
    const QStringList home{u"HOME=@/home"_s};
    // Puts the lines in the user's client.conf under .config/pulse, the usual place for this
    // table.
    const auto naming = [](const QByteArray &lines) { return text(UserConfig, lines); };

    QTest::newRow("a whole cookie") << home << Entries{naming("cookie-file = @/mine\n"), cookie(u"mine"_s)}
                                    << u"read @/mine"_s;
    QTest::newRow("a whole cookie, before libpulse's own")
        << home << Entries{naming("cookie-file = @/mine\n"), cookie(u"mine"_s), cookie(OwnCookie)} << u"read @/mine"_s;
    QTest::newRow("a read-only cookie")
        << home << Entries{naming("cookie-file = @/mine\n"), cookie(u"mine"_s, ReadOnly)} << u"read @/mine"_s;
    // As with PULSE_COOKIE, a file that can be made wins over a whole cookie further on, but the
    // answer is plain "written".
    QTest::newRow("a missing cookie: made") << home << Entries{naming("cookie-file = @/mine\n"), cookie(OwnCookie)}
                                            << u"written @/mine"_s;
    QTest::newRow("a short cookie: filled")
        << home << Entries{naming("cookie-file = @/mine\n"), shortCookie(u"mine"_s)} << u"written @/mine"_s;
    QTest::newRow("a cookie that cannot be made: passed over")
        << home << Entries{naming("cookie-file = @/plain/mine\n"), text(u"plain"_s, ""), cookie(OwnCookie)}
        << u"read @/home/.config/pulse/cookie"_s;
    // The configuration is in .pulse and a whole cookie lies beside it. The name still leads to
    // .config/pulse, where there is none, hence "written" and not "read".
    QTest::newRow("a relative cookie: in libpulse's folder, not beside the file")
        << home << Entries{text(OldUserConfig, "cookie-file = mine\n"), cookie(u"home/.pulse/mine"_s)}
        << u"written @/home/.config/pulse/mine"_s;
    // Both cookies are whole, so the row depends on the later line replacing the earlier one, with
    // or without spaces around "=".
    QTest::newRow("the last line counts")
        << home << Entries{naming("cookie-file = @/one\ncookie-file=@/two\n"), cookie(u"one"_s), cookie(u"two"_s)}
        << u"read @/two"_s;
    // The empty value takes back the name given before it, so the whole cookie at @/mine is not
    // used.
    QTest::newRow("an empty line unsets it")
        << home << Entries{naming("cookie-file = @/mine\ncookie-file =\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    QTest::newRow("in any section") << home << Entries{naming("[any]\ncookie-file = @/mine\n"), cookie(u"mine"_s)}
                                    << u"read @/mine"_s;
    // The cookies named in the two comment lines exist, so taking either line would show. The last
    // line has spaces before the name, a tab after it and a comment behind the value.
    QTest::newRow("comments, also after the name")
        << home
        << Entries{naming("# cookie-file = @/a\n; cookie-file = @/b\n  cookie-file\t= @/mine # mine\n"),
                   cookie(u"a"_s), cookie(u"b"_s), cookie(u"mine"_s)}
        << u"read @/mine"_s;
    // One setting of each kind: yes or no in either case, a size in hexadecimal, free text, and
    // lines that are empty or only spaces. Were one of them refused, reading would stop before the
    // cookie's line.
    QTest::newRow("libpulse's other settings pass")
        << home
        << Entries{naming("autospawn = no\nenable-shm = Yes\nshm-size-bytes = 0x10000\ndefault-server = unix:/x\n"
                          "\n   \ncookie-file = @/mine\n"),
                   cookie(u"mine"_s)}
        << u"read @/mine"_s;
    // libpulse stops reading a file at the first line it cannot take.
    QTest::newRow("stops at a longer name") << home << Entries{naming("cookie-file-2 = @/one\ncookie-file = @/mine\n"),
                                                                cookie(u"one"_s), cookie(u"mine"_s)}
                                            << OwnCookieWritten;
    // The name has the right form but is not one libpulse knows, and that alone ends the file
    // before the cookie's line.
    QTest::newRow("stops at an unknown setting")
        << home << Entries{naming("volume = 11\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    QTest::newRow("stops at a line without '='")
        << home << Entries{naming("cookie-file @/one\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    QTest::newRow("stops at a word that is no yes or no")
        << home << Entries{naming("autospawn = perhaps\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    // 0x10000 passes above, but a number followed by a letter for its unit does not.
    QTest::newRow("stops at a size that is no number")
        << home << Entries{naming("shm-size-bytes = 1k\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    QTest::newRow("stops at a section left open")
        << home << Entries{naming("[any\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    // Only the space after the bracket differs from the section line that passes in "in any
    // section".
    QTest::newRow("stops at a space after a section")
        << home << Entries{naming("[any] \ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    // An unknown section name like [any] passes, but this one ends the file.
    QTest::newRow("stops at the Properties section")
        << home << Entries{naming("[Properties]\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << OwnCookieWritten;
    // A failure keeps what was already taken. Had reading gone on, the last line would have won
    // and the answer would be "written @/two".
    QTest::newRow("but what came before counts")
        << home << Entries{naming("cookie-file = @/mine\nvolume = 11\ncookie-file = @/two\n"), cookie(u"mine"_s)}
        << u"read @/mine"_s;
    // An include is looked for beside the file that names it, unlike a relative cookie-file, which
    // goes to libpulse's folder.
    QTest::newRow("an include, beside the file")
        << home
        << Entries{naming(".include more.conf\n"), text(u"home/.config/pulse/more.conf"_s, "cookie-file = @/mine\n"),
                   cookie(u"mine"_s)}
        << u"read @/mine"_s;
    // A missing include is no failure, so the next line still counts; the rows below show includes
    // that are there and do fail.
    QTest::newRow("a missing include passed over")
        << home << Entries{naming(".include none.conf\ncookie-file = @/mine\n"), cookie(u"mine"_s)} << u"read @/mine"_s;
    // The failure passes from the included file to the one that includes it, whose own cookie line
    // comes too late.
    QTest::newRow("an include that fails stops the file")
        << home
        << Entries{naming(".include more.conf\ncookie-file = @/mine\n"),
                   text(u"home/.config/pulse/more.conf"_s, "volume = 11\n"), cookie(u"mine"_s)}
        << OwnCookieWritten;
    QTest::newRow("an include of a folder stops the file")
        << home
        << Entries{naming(".include more\ncookie-file = @/mine\n"), folder(u"home/.config/pulse/more"_s),
                   cookie(u"mine"_s)}
        << OwnCookieWritten;
    // The finder has to end this recursion by itself and treat it as a failed include; followed
    // without a limit it would never finish.
    QTest::newRow("an include of itself stops the file")
        << home << Entries{naming(".include client.conf\ncookie-file = @/mine\n"), cookie(u"mine"_s)}
        << OwnCookieWritten;
    // The names apply in the order first, a, b, and the last one counts. b.conf is made before
    // a.conf, so the order of making gives no help, and c.txt is left out for its ending.
    QTest::newRow("the .d folder after the file, in name order")
        << home
        << Entries{naming("cookie-file = @/first\n"), text(UserConfig + u".d/b.conf"_s, "cookie-file = @/b\n"),
                   text(UserConfig + u".d/a.conf"_s, "cookie-file = @/a\n"),
                   text(UserConfig + u".d/c.txt"_s, "cookie-file = @/c\n"), cookie(u"first"_s), cookie(u"a"_s),
                   cookie(u"b"_s), cookie(u"c"_s)}
        << u"read @/b"_s;
    // b.conf fails on its first line, before it names a cookie, so the name from a.conf stands;
    // the failure undoes nothing read earlier.
    QTest::newRow("a file in the .d folder that fails stops only itself")
        << home
        << Entries{naming("cookie-file = @/first\n"), text(UserConfig + u".d/a.conf"_s, "cookie-file = @/a\n"),
                   text(UserConfig + u".d/b.conf"_s, "volume = 11\ncookie-file = @/b\n"), cookie(u"first"_s),
                   cookie(u"a"_s), cookie(u"b"_s)}
        << u"read @/a"_s;
}

// Which client.conf is read, when several could be. The first that opens is used alone, with its
// own .d folder. Most rows put a cookie behind each file, so the answer tells which one was read.
void TestPulseCookie::configPlaces_data()
{
    addColumns();
    const QStringList home{u"HOME=@/home"_s};

    QTest::newRow("~/.pulse's before ~/.config/pulse's")
        << home
        << Entries{text(OldUserConfig, "cookie-file = @/old\n"), text(UserConfig, "cookie-file = @/new\n"),
                   cookie(u"old"_s), cookie(u"new"_s)}
        << u"read @/old"_s;
    // The choice falls on the file that opens, not on the first that names a cookie.
    QTest::newRow("~/.pulse's without a cookie hides ~/.config/pulse's")
        << home << Entries{text(OldUserConfig, "autospawn = no\n"), text(UserConfig, "cookie-file = @/new\n"),
                           cookie(u"new"_s)}
        << OwnCookieWritten;
    // XDG_CONFIG_HOME moves libpulse's own cookie and relative names, but not the place of the
    // client configuration.
    QTest::newRow("~/.config/pulse's whatever XDG_CONFIG_HOME says")
        << QStringList{u"HOME=@/home"_s, u"XDG_CONFIG_HOME=@/xdg"_s}
        << Entries{text(u"xdg/pulse/client.conf"_s, "cookie-file = @/xdg-named\n"), text(UserConfig, "cookie-file = @/new\n"),
                   cookie(u"xdg-named"_s), cookie(u"new"_s)}
        << u"read @/new"_s;
    // A file with one empty line is enough to keep the system's from being read.
    QTest::newRow("the user's hides the system's")
        << home << Entries{text(UserConfig, "\n"), text(SystemConfig, "cookie-file = @/system\n"), cookie(u"system"_s)}
        << OwnCookieWritten;
    QTest::newRow("the system's where the user has none")
        << home << Entries{text(SystemConfig, "cookie-file = @/system\n"), cookie(u"system"_s)} << u"read @/system"_s;
    QTest::newRow("the system's .d folder with it")
        << home
        << Entries{text(SystemConfig, "\n"), text(SystemConfig + u".d/a.conf"_s, "cookie-file = @/system\n"),
                   cookie(u"system"_s)}
        << u"read @/system"_s;
    // Here a file that cannot be opened counts as a missing one; compare the unreadable
    // ~/.config/pulse's below, which ends the search.
    QTest::newRow("an unreadable ~/.pulse's passes on to ~/.config/pulse's")
        << home
        << Entries{text(OldUserConfig, "cookie-file = @/old\n", WriteOnly), text(UserConfig, "cookie-file = @/new\n"),
                   cookie(u"old"_s), cookie(u"new"_s)}
        << u"read @/new"_s;
    QTest::newRow("an unreadable ~/.pulse's, no ~/.config/pulse's: the system's")
        << home
        << Entries{text(OldUserConfig, "cookie-file = @/old\n", WriteOnly), text(SystemConfig, "cookie-file = @/system\n"),
                   cookie(u"old"_s), cookie(u"system"_s)}
        << u"read @/system"_s;
    // Unlike the file in ~/.pulse, this one stops the search when it exists and cannot be opened,
    // so no configuration is read at all.
    QTest::newRow("an unreadable ~/.config/pulse's hides the system's")
        << home
        << Entries{text(UserConfig, "cookie-file = @/new\n", WriteOnly), text(SystemConfig, "cookie-file = @/system\n"),
                   cookie(u"new"_s), cookie(u"system"_s)}
        << OwnCookieWritten;
    // Linux lets a folder be opened for reading and fails only at the read, so it counts as the
    // file that opened.
    QTest::newRow("a folder for ~/.pulse's is read as empty and hides the others")
        << home << Entries{folder(OldUserConfig), text(UserConfig, "cookie-file = @/new\n"), cookie(u"new"_s)}
        << OwnCookieWritten;
    QTest::newRow("a folder for ~/.pulse's, with its .d folder")
        << home << Entries{folder(OldUserConfig), text(OldUserConfig + u".d/a.conf"_s, "cookie-file = @/old\n"),
                           cookie(u"old"_s)}
        << u"read @/old"_s;
    // The .d folder belongs to a file that was not chosen; without its client.conf being read it
    // does not count.
    QTest::newRow("the .d folder of a file not read is not read")
        << home << Entries{text(OldUserConfig, "\n"), text(UserConfig + u".d/a.conf"_s, "cookie-file = @/new\n"),
                           cookie(u"new"_s)}
        << OwnCookieWritten;
    QTest::newRow("PULSE_CONFIG_PATH's in place of the home folder's")
        << (home + QStringList{u"PULSE_CONFIG_PATH=@/conf"_s})
        << Entries{text(u"conf/client.conf"_s, "cookie-file = @/mine\n"), text(OldUserConfig, "cookie-file = @/old\n"),
                   cookie(u"mine"_s), cookie(u"old"_s)}
        << u"read @/mine"_s;
    // The folder exists but has no client.conf. The variable takes the place of both home folder
    // files, so the system's is the next one.
    QTest::newRow("PULSE_CONFIG_PATH without one: the home folder's passed over, the system's read")
        << (home + QStringList{u"PULSE_CONFIG_PATH=@/conf"_s})
        << Entries{folder(u"conf"_s), text(UserConfig, "cookie-file = @/new\n"), text(SystemConfig, "cookie-file = @/system\n"),
                   cookie(u"new"_s), cookie(u"system"_s)}
        << u"read @/system"_s;
    // Present but unreadable ends the search, where a missing file in the row above lets it go on
    // to the system's.
    QTest::newRow("PULSE_CONFIG_PATH's unreadable: none read")
        << (home + QStringList{u"PULSE_CONFIG_PATH=@/conf"_s})
        << Entries{text(u"conf/client.conf"_s, "cookie-file = @/mine\n", WriteOnly),
                   text(SystemConfig, "cookie-file = @/system\n"), cookie(u"mine"_s), cookie(u"system"_s)}
        << OwnCookieWritten;
    QTest::newRow("PULSE_CONFIG_PATH without a home folder")
        << QStringList{u"HOME="_s, u"PULSE_CONFIG_PATH=@/conf"_s}
        << Entries{text(u"conf/client.conf"_s, "cookie-file = @/mine\n"), cookie(u"mine"_s)} << u"read @/mine"_s;
    // The cookie in that folder is whole, yet the answer stays with .config/pulse under HOME.
    QTest::newRow("PULSE_CONFIG_PATH does not move libpulse's own cookie")
        << (home + QStringList{u"PULSE_CONFIG_PATH=@/conf"_s}) << Entries{cookie(u"conf/cookie"_s)} << OwnCookieWritten;
    QTest::newRow("PULSE_CLIENTCONFIG's alone")
        << (home + QStringList{u"PULSE_CLIENTCONFIG=@/my.conf"_s})
        << Entries{text(u"my.conf"_s, "cookie-file = @/mine\n"), text(OldUserConfig, "cookie-file = @/old\n"),
                   cookie(u"mine"_s), cookie(u"old"_s)}
        << u"read @/mine"_s;
    // The .d folder's name comes from the file's full name, so my.conf has my.conf.d.
    QTest::newRow("PULSE_CLIENTCONFIG's with its .d folder")
        << (home + QStringList{u"PULSE_CLIENTCONFIG=@/my.conf"_s})
        << Entries{text(u"my.conf"_s, "\n"), text(u"my.conf.d/a.conf"_s, "cookie-file = @/mine\n"), cookie(u"mine"_s)}
        << u"read @/mine"_s;
    // Naming a file by this variable ends the search there, found or not.
    QTest::newRow("PULSE_CLIENTCONFIG's missing: none read, not even the system's")
        << (home + QStringList{u"PULSE_CLIENTCONFIG=@/none.conf"_s})
        << Entries{text(UserConfig, "cookie-file = @/new\n"), text(SystemConfig, "cookie-file = @/system\n"),
                   cookie(u"new"_s), cookie(u"system"_s)}
        << OwnCookieWritten;
    // Without a home folder the search for a configuration ends before the system's, while
    // XDG_CONFIG_HOME still gives libpulse's own cookie a place.
    QTest::newRow("no home folder: not even the system's read")
        << QStringList{u"HOME="_s, u"XDG_CONFIG_HOME=@/xdg"_s}
        << Entries{text(SystemConfig, "cookie-file = @/system\n"), cookie(u"system"_s)}
        << u"written @/xdg/pulse/cookie"_s;
}

// No PULSE_COOKIE and no client configuration here, so the last two places are left: libpulse's
// own cookie and .pulse-cookie in the home folder. The later rows settle which folder counts as
// home.
void TestPulseCookie::ownCookie_data()
{
    addColumns();
    const QStringList home{u"HOME=@/home"_s};

    QTest::newRow("whole") << home << Entries{cookie(OwnCookie)} << u"read @/home/.config/pulse/cookie"_s;
    QTest::newRow("whole, read only") << home << Entries{cookie(OwnCookie, ReadOnly)}
                                      << u"read @/home/.config/pulse/cookie"_s;
    QTest::newRow("none anywhere: made") << home << Entries{} << OwnCookieWritten;
    // A whole old cookie is read before a short one of libpulse's own is filled, the reverse of
    // PULSE_COOKIE, where a short file is filled at once.
    QTest::newRow("short: the old one in the home folder")
        << home << Entries{shortCookie(OwnCookie), cookie(u"home/.pulse-cookie"_s)} << u"read @/home/.pulse-cookie"_s;
    QTest::newRow("unreadable: the old one in the home folder")
        << home << Entries{cookie(OwnCookie, WriteOnly), cookie(u"home/.pulse-cookie"_s)}
        << u"read @/home/.pulse-cookie"_s;
    // With neither whole, the newer place is the one written; the old file is only ever read.
    QTest::newRow("short, and a short old one: filled")
        << home << Entries{shortCookie(OwnCookie), shortCookie(u"home/.pulse-cookie"_s)} << OwnCookieWritten;
    QTest::newRow("in XDG_CONFIG_HOME")
        << QStringList{u"HOME=@/home"_s, u"XDG_CONFIG_HOME=@/xdg"_s}
        << Entries{cookie(u"xdg/pulse/cookie"_s), cookie(OwnCookie)} << u"read @/xdg/pulse/cookie"_s;
    // The whole cookie under HOME is not a second choice: the variable replaces .config, it does
    // not add to it.
    QTest::newRow("in XDG_CONFIG_HOME only: the home folder's passed over")
        << QStringList{u"HOME=@/home"_s, u"XDG_CONFIG_HOME=@/xdg"_s} << Entries{cookie(OwnCookie)}
        << u"written @/xdg/pulse/cookie"_s;
    QTest::newRow("an empty XDG_CONFIG_HOME as if unset")
        << QStringList{u"HOME=@/home"_s, u"XDG_CONFIG_HOME="_s} << Entries{cookie(OwnCookie)}
        << u"read @/home/.config/pulse/cookie"_s;
    // An empty environment. check() always gives the row's passwd folder as the home from the
    // password database.
    QTest::newRow("HOME unset: the password database's home")
        << QStringList{} << Entries{cookie(u"passwd/.config/pulse/cookie"_s)}
        << u"read @/passwd/.config/pulse/cookie"_s;
    QTest::newRow("HOME unset: USERPROFILE before the password database")
        << QStringList{u"USERPROFILE=@/profile"_s}
        << Entries{cookie(u"passwd/.config/pulse/cookie"_s), cookie(u"profile/.config/pulse/cookie"_s)}
        << u"read @/profile/.config/pulse/cookie"_s;
    QTest::newRow("HOME before USERPROFILE")
        << QStringList{u"HOME=@/home"_s, u"USERPROFILE=@/profile"_s} << Entries{cookie(u"profile/.config/pulse/cookie"_s)}
        << OwnCookieWritten;
    // HOME is set, so the database is not asked, and being empty it gives no folder either. The
    // expected text ends at the space because the finder names no file.
    QTest::newRow("an empty HOME is no home, not the password database's")
        << QStringList{u"HOME="_s} << Entries{cookie(u"passwd/.config/pulse/cookie"_s), cookie(u"passwd/.pulse-cookie"_s)}
        << u"written "_s;
    QTest::newRow("a relative HOME is no home")
        << QStringList{u"HOME=home"_s} << Entries{cookie(u"passwd/.config/pulse/cookie"_s)} << u"written "_s;
}

// Builds the row's files, runs the finder on the row's environment and compares its answer as
// text, then makes sure that the folder is unchanged. The order matters: contents, permissions,
// first snapshot, finder, second snapshot.
void TestPulseCookie::check()
{
    QFETCH(QStringList, environment);
    QFETCH(Entries, files);
    QFETCH(QString, expected);

    // Declared before the guard that reopens the permissions, so it is destroyed after it and can
    // then delete what the row had closed.
    QTemporaryDir folderOfRow;
    QVERIFY(folderOfRow.isValid());
    const QString root = folderOfRow.path();
    // Takes the text by value, as replace() changes it in place: "cookie-file = @/mine" gets the
    // folder's full path where "@" was.
    const auto placed = [&root](QString text) { return text.replace(u'@', root); };

    for (const Entry &entry : std::as_const(files)) {
        const QString path = root + u'/' + entry.path;
        // Succeeds for a folder that is already there, so entries may share folders.
        QVERIFY(QDir().mkpath(entry.folder ? path : path.left(path.lastIndexOf(u'/'))));
        if (!entry.folder) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
            // An empty content writes 0 bytes, which is no error. The file is closed at the end of
            // this block, before permissions are set.
            QVERIFY(file.write(placed(QString::fromUtf8(entry.content)).toUtf8()) >= 0);
        }
    }
    // Permissions last, files before the folders they are in.
    for (auto entry = files.crbegin(); entry != files.crend(); ++entry)
        if (entry->permissions)
            QVERIFY(QFile::setPermissions(root + u'/' + entry->path, entry->permissions));
    // The folder goes with its files in it, whatever the row left them.
    const auto reopen = qScopeGuard([&root] {
        // Runs on every way out from here on, a failed check included. In a folder without write
        // permission the entries could not be deleted.
        QDirIterator each(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        while (each.hasNext())
            QFile::setPermissions(each.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // One line per entry with path, size, time of change and permissions, so a file that was made,
    // filled, removed or opened up shows as a difference.
    const auto snapshot = [&root] {
        QStringList entries;
        QDirIterator each(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (each.hasNext()) {
            const QFileInfo entry = each.nextFileInfo();
            entries << u"%1 %2 %3 %4"_s.arg(entry.filePath())
                           .arg(entry.size())
                           .arg(entry.lastModified().toMSecsSinceEpoch())
                           .arg(int(entry.permissions()));
        }
        // The iterator promises no order, and the two lists are compared line by line.
        entries.sort();
        return entries;
    };
    // Taken after the permissions are set, so the row's own preparations do not count as changes.
    const QStringList before = snapshot();

    PulseSetting setting;
    for (const QString &variable : std::as_const(environment)) {
        // Splits at the first "=", so the value may hold more of them. "PULSE_COOKIE=" gives a
        // variable that is set and empty, which is not the same as one left out.
        const qsizetype equals = variable.indexOf(u'=');
        setting.environment.insert(variable.left(equals), placed(variable.mid(equals + 1)));
    }
    // Given for each row, even where no such folder was made.
    setting.passwordHome = root + u"/passwd"_s;
    setting.systemConfig = root + u'/' + SystemConfig;
    const PulseCookie found = findPulseCookie(setting);

    // Indexed by the number of the fate, so the order here has to follow that of the enumeration.
    const char *fates[] = {"read", "written", "written from PULSE_COOKIE"};
    QString file = found.file;
    // Turns the path back to the form the rows use, the folder's path and "/mine" to "@/mine". The
    // slash in the test keeps a longer folder name with the same beginning from matching; an empty
    // path stays empty.
    if (file.startsWith(root + u'/'))
        file.replace(0, root.size(), u"@"_s);
    QCOMPARE(QString::fromLatin1(fates[int(found.fate)]) + u' ' + file, expected);
    QCOMPARE(snapshot(), before);
}

// Runs without an application object, on the thread whose capabilities initTestCase() dropped.
QTEST_APPLESS_MAIN(TestPulseCookie)
#include "test_pulse_cookie.moc"
