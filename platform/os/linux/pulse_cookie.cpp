#include "pulse_cookie.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Each step below follows libpulse's own (PulseAudio 16 and 17, as Debian 12 and
// 13 ship it): the cookie in pa_client_conf_load_cookie() and pa_authkey_load()
// (src/pulse/client-conf.c, src/pulsecore/authkey.c), the client configuration in
// pa_open_config_file() and pa_config_parse() (src/pulsecore/core-util.c,
// src/pulsecore/conf-parser.c), the folders in pa_get_home_dir() and
// pa_get_config_home_dir().

namespace {

//! PA_NATIVE_COOKIE_LENGTH: a file with less in it is no cookie to libpulse.
constexpr qsizetype CookieLength = 256;
//! How deep ".include" lines are followed. libpulse follows them as deep as they
//! go (a file that includes itself overflows its stack); here such a loop fails
//! the file.
constexpr int MostIncludes = 32;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

//! The home folder as libpulse finds it: HOME, else USERPROFILE, else the password
//! database; none where that is not an absolute path (an empty HOME included).
QString homeFolder(const PulseSetting &setting)
{
    QString home = setting.passwordHome;
    if (setting.environment.contains(QStringLiteral("HOME")))
        home = setting.environment.value(QStringLiteral("HOME"));
    else if (setting.environment.contains(QStringLiteral("USERPROFILE")))
        home = setting.environment.value(QStringLiteral("USERPROFILE"));
    return home.startsWith(u'/') ? home : QString();
}

//! libpulse's own folder, where its cookie lies: XDG_CONFIG_HOME's "pulse" when
//! that is set and not empty (also when it is not absolute), else the home
//! folder's ".config/pulse"; none without either. PULSE_CONFIG_PATH, which moves
//! the client configuration, does not move this.
QString configHome(const PulseSetting &setting)
{
    const QString xdg = setting.environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (!xdg.isEmpty())
        return xdg + QStringLiteral("/pulse");
    const QString home = homeFolder(setting);
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config/pulse");
}

//! Where libpulse looks for a cookie file named \a name: an absolute name as it
//! stands, any other in its own folder (not beside the file that named it).
QString cookiePath(const QString &name, const PulseSetting &setting)
{
    if (name.startsWith(u'/'))
        return name;
    const QString folder = configHome(setting);
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

//! Whether this process may open \a path in \a mode (as open() would decide it);
//! errno tells why not.
bool mayOpen(const QString &path, int mode)
{
    return faccessat(AT_FDCWD, nativePath(path).constData(), mode, AT_EACCESS) == 0;
}

//! What \a path holds, up to \a most bytes (all where \a most is negative);
//! nothing where it does not open, or opens but cannot be read (a folder), with
//! errno telling why. It is opened for reading as libpulse opens it, but without
//! waiting on a named pipe (one with nothing in it holds nothing here).
std::optional<QByteArray> readFile(const QString &path, qsizetype most = -1)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    QByteArray text;
    char buffer[4096];
    ssize_t got = 0;
    while (most < 0 || text.size() < most) {
        const size_t room = most < 0 ? sizeof buffer : std::min(sizeof buffer, size_t(most - text.size()));
        got = ::read(fd, buffer, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, got);
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    if (got < 0)
        return std::nullopt;
    return text;
}

//! Whether a whole cookie can be read from \a path.
bool holdsWholeCookie(const QString &path)
{
    const std::optional<QByteArray> cookie = readFile(path, CookieLength);
    return cookie && cookie->size() == CookieLength;
}

//! Whether libpulse, making \a path, would make it: it makes the missing folders
//! above it first, so the nearest one there must be a folder it may write in.
bool canMake(const QString &path)
{
    QString folder = path;
    for (;;) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        folder = slash > 0 ? folder.left(slash) : QString::fromLatin1(slash == 0 ? "/" : ".");
        struct stat status {};
        if (stat(nativePath(folder).constData(), &status) == 0)
            return S_ISDIR(status.st_mode) && mayOpen(folder, W_OK | X_OK);
        if (errno != ENOENT || folder.size() == 1)
            return false;
    }
}

enum class Load { Read, Written, Failed };

//! What pa_authkey_load() does with \a path. Only where \a make holds may it make
//! the file or fill one that holds less than a cookie: it opens it for reading
//! and writing (made if missing), or, where it may not write there, for reading
//! only; anything else fails, and libpulse goes on to the next place.
Load loadCookie(const QString &path, bool make)
{
    if (path.isEmpty())
        return Load::Failed;
    if (!make)
        return holdsWholeCookie(path) ? Load::Read : Load::Failed;
    struct stat status {};
    if (stat(nativePath(path).constData(), &status) != 0) {
        if (errno != ENOENT)
            return Load::Failed;
        return canMake(path) ? Load::Written : Load::Failed;
    }
    if (S_ISDIR(status.st_mode))
        return Load::Failed;
    if (mayOpen(path, R_OK | W_OK))
        return holdsWholeCookie(path) ? Load::Read : Load::Written;
    // Read only: a short file is then no cookie, and not written over.
    if (errno == EACCES && holdsWholeCookie(path))
        return Load::Read;
    return Load::Failed;
}

//! The client configuration's lines as libpulse reads them, for its one setting
//! that matters here: the last "cookie-file" line (an empty one unsets it).
class ClientConfig
{
public:
    explicit ClientConfig(const PulseSetting &setting) : m_setting(setting) {}

    //! The cookie file it names, if any.
    std::optional<QString> cookieFile() const { return m_cookieFile; }

    //! Reads the first of the user's and the system's configuration files that
    //! opens, and the ".conf" files in its ".d" folder.
    void read()
    {
        const std::optional<QString> file = openFirst();
        if (!file)
            return;
        parse(*file, 0);
        const QByteArray folder = nativePath(*file + QStringLiteral(".d"));
        dirent **entries = nullptr;
        const int count = scandir(folder.constData(), &entries, [](const dirent *entry) {
            return int(QByteArray(entry->d_name).endsWith(".conf"));
        }, alphasort);
        for (int i = 0; i < count; ++i) {
            parse(*file + QStringLiteral(".d/") + QFile::decodeName(entries[i]->d_name), 0);
            std::free(entries[i]);
        }
        std::free(entries);
    }

private:
    //! pa_open_config_file(): the file PULSE_CLIENTCONFIG names and no other; else
    //! PULSE_CONFIG_PATH's client.conf in place of the home folder's two (~/.pulse
    //! first, then ~/.config/pulse, whatever XDG_CONFIG_HOME says), and the
    //! system's only where the last of those is missing, not where it is there
    //! but cannot be read. The first that opens is read, a folder too (it has no
    //! lines, but its ".d" folder is read).
    std::optional<QString> openFirst() const
    {
        const QProcessEnvironment &environment = m_setting.environment;
        if (environment.contains(QStringLiteral("PULSE_CLIENTCONFIG"))) {
            const QString file = environment.value(QStringLiteral("PULSE_CLIENTCONFIG"));
            return opens(file) ? std::optional(file) : std::nullopt;
        }
        QStringList userFiles;
        if (environment.contains(QStringLiteral("PULSE_CONFIG_PATH"))) {
            userFiles << environment.value(QStringLiteral("PULSE_CONFIG_PATH")) + QStringLiteral("/client.conf");
        } else {
            const QString home = homeFolder(m_setting);
            if (home.isEmpty())
                return std::nullopt;
            userFiles << home + QStringLiteral("/.pulse/client.conf")
                      << home + QStringLiteral("/.config/pulse/client.conf");
        }
        int error = 0;
        for (const QString &file : std::as_const(userFiles)) {
            if (opens(file))
                return file;
            error = errno;
        }
        if (error == ENOENT && opens(m_setting.systemConfig))
            return m_setting.systemConfig;
        return std::nullopt;
    }

    static bool opens(const QString &file) { return readFile(file, 0).has_value(); }

    //! pa_config_parse() on one file. \returns false where libpulse fails it: it
    //! stops at the first line it cannot take, an unknown setting included, and
    //! reads none after it.
    bool parse(const QString &file, int depth)
    {
        // A file that is not there is passed over; one that is there but cannot be
        // read fails, a folder too (it opens, but reading it fails).
        const std::optional<QByteArray> text = readFile(file);
        if (!text)
            return errno == ENOENT;
        const QList<QByteArray> lines = text->split('\n');
        for (const QByteArray &line : lines)
            if (!parseLine(file, line, depth))
                return false;
        return true;
    }

    bool parseLine(const QString &file, QByteArray line, int depth)
    {
        static constexpr char Whitespace[] = " \t\n";
        // A comment runs from '#' or ';' to the end of the line, wherever it starts.
        if (const qsizetype comment = line.indexOf('#'); comment >= 0)
            line.truncate(comment);
        if (const qsizetype comment = line.indexOf(';'); comment >= 0)
            line.truncate(comment);
        const QByteArray lead = line.mid(qsizetype(std::strspn(line.constData(), Whitespace)));
        if (lead.isEmpty())
            return true;
        if (lead.startsWith(".include ")) {
            if (depth >= MostIncludes)
                return false;
            QString included = QFile::decodeName(strip(lead.mid(9)));
            if (!included.startsWith(u'/') && file.contains(u'/'))
                included = file.left(file.lastIndexOf(u'/') + 1) + included;
            return parse(included, depth + 1);
        }
        if (lead.startsWith('['))
            // A section heading (nothing after its ']', not even a space); the
            // Properties section is not allowed here.
            return lead.endsWith(']') && lead != "[Properties]";
        const qsizetype equals = lead.indexOf('=');
        if (equals < 0)
            return false;
        const QByteArray key = strip(lead.left(equals));
        const QByteArray value = strip(lead.mid(equals + 1));
        if (key == "cookie-file") {
            if (value.isEmpty())
                m_cookieFile.reset();
            else
                m_cookieFile = QFile::decodeName(value);
            return true;
        }
        return takesSetting(key, value);
    }

    //! Whether libpulse takes \a key = \a value, one of its other client settings.
    static bool takesSetting(const QByteArray &key, const QByteArray &value)
    {
        static const QByteArray strings[] = {"daemon-binary", "extra-arguments", "default-sink", "default-source",
                                             "default-server", "default-dbus-server"};
        static const QByteArray booleans[] = {"autospawn", "disable-shm", "enable-shm", "enable-memfd",
                                              "auto-connect-localhost", "auto-connect-display"};
        if (std::find(std::begin(strings), std::end(strings), key) != std::end(strings))
            return true;
        if (std::find(std::begin(booleans), std::end(booleans), key) != std::end(booleans))
            return isBoolean(value);
        if (key == "shm-size-bytes")
            return isSize(value);
        return false;
    }

    //! pa_parse_boolean(), but for the yes and no words of the locale's language
    //! (nl_langinfo()), which it takes too.
    static bool isBoolean(const QByteArray &value)
    {
        static const QByteArray words[] = {"1", "y", "t", "yes", "true", "on", "0", "n", "f", "no", "false", "off"};
        const QByteArray lower = value.toLower();
        return std::find(std::begin(words), std::end(words), lower) != std::end(words);
    }

    //! pa_atou(): decimal (leading zeros are no octal) or hexadecimal, 32 bits.
    static bool isSize(QByteArray value)
    {
        while (value.size() > 1 && value.startsWith('0') && value.at(1) != 'x' && value.at(1) != 'X')
            value.remove(0, 1);
        bool ok = false;
        const qulonglong size = value.toULongLong(&ok, 0);
        return ok && size <= 0xffffffffULL;
    }

    //! pa_strip(): without the spaces, tabs and line ends at either end.
    static QByteArray strip(const QByteArray &text)
    {
        qsizetype begin = 0;
        qsizetype end = text.size();
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
        while (begin < end && blank(text.at(begin)))
            ++begin;
        while (end > begin && blank(text.at(end - 1)))
            --end;
        return text.mid(begin, end - begin);
    }

    const PulseSetting &m_setting;
    std::optional<QString> m_cookieFile;
};

} // namespace

PulseSetting PulseSetting::ofThisProcess()
{
    // PA_DEFAULT_CONFIG_DIR in Debian's libpulse.
    return {QProcessEnvironment::systemEnvironment(), ::passwordHome(), QStringLiteral("/etc/pulse/client.conf")};
}

QString passwordHome()
{
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QFile::decodeName(found->pw_dir);
    return QString();
}

PulseCookie findPulseCookie(const PulseSetting &setting)
{
    using Fate = PulseCookie::Fate;
    // First PULSE_COOKIE (unless empty), which libpulse makes where it is missing.
    if (const QString named = setting.environment.value(QStringLiteral("PULSE_COOKIE")); !named.isEmpty()) {
        const QString file = cookiePath(named, setting);
        switch (loadCookie(file, true)) {
        case Load::Read: return {Fate::Read, file};
        case Load::Written: return {Fate::WrittenFromEnvironment, file};
        case Load::Failed: break;
        }
    }
    // Then the application's cookie, and then the client configuration's.
    ClientConfig config(setting);
    config.read();
    if (const std::optional<QString> named = config.cookieFile()) {
        const QString file = cookiePath(*named, setting);
        switch (loadCookie(file, true)) {
        case Load::Read: return {Fate::Read, file};
        case Load::Written: return {Fate::Written, file};
        case Load::Failed: break;
        }
    }
    // Then its own cookie, and the old one in the home folder, both read only.
    const QString own = cookiePath(QStringLiteral("cookie"), setting);
    if (loadCookie(own, false) == Load::Read)
        return {Fate::Read, own};
    if (const QString home = homeFolder(setting); !home.isEmpty()) {
        const QString old = home + QStringLiteral("/.pulse-cookie");
        if (loadCookie(old, false) == Load::Read)
            return {Fate::Read, old};
    }
    // Last its own cookie again, made or filled now (where it cannot be, libpulse
    // sends the empty cookie, as it is handed here).
    return {Fate::Written, own};
}
