// What the program takes from the Linux session it is started in: the platform
// it asks Qt for, and whether it must keep D-Bus from autolaunching a bus.

#include "session_bus.h"
#include "session_platform.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Both tests build a QProcessEnvironment from the row and pass it to the function under test, so
// the variables of the session that runs them do not decide the result.
class TestSessionPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void forSession_data();
    void forSession();
    void busGuard_data();
    void busGuard();
};

// An empty platform as the result means that none is asked for. "xcb" is expected where there are
// signs of Wayland, an X display to use instead, and no choice by the user.
void TestSessionPlatform::forSession_data()
{
    // Each variable as the session sets it; an empty text is an unset variable.
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("userPlatform");
    QTest::addColumn<QByteArray>("platform");

    QTest::newRow("X11 session") << "x11" << "" << ":0" << "" << QByteArray();
    QTest::newRow("Wayland with XWayland") << "wayland" << "wayland-0" << ":0" << "" << QByteArray("xcb");
    // Either sign of Wayland is enough by itself; this row has the socket's name and the next one
    // the session type.
    QTest::newRow("Wayland told by the socket only") << "" << "wayland-0" << ":1" << "" << QByteArray("xcb");
    QTest::newRow("Wayland told by the session type only") << "wayland" << "" << ":1" << "" << QByteArray("xcb");
    QTest::newRow("session type in capitals") << "Wayland" << "" << ":0" << "" << QByteArray("xcb");
    // Without DISPLAY there is no X server for xcb to reach, so nothing is asked for.
    QTest::newRow("Wayland without an X server") << "wayland" << "wayland-0" << "" << "" << QByteArray();
    // A platform named in QT_QPA_PLATFORM wins, be it Wayland or, as in the next row, another.
    QTest::newRow("user chose Wayland") << "wayland" << "wayland-0" << ":0" << "wayland" << QByteArray();
    QTest::newRow("user chose offscreen") << "wayland" << "wayland-0" << ":0" << "offscreen" << QByteArray();
    QTest::newRow("no session at all") << "" << "" << "" << "" << QByteArray();
    // DISPLAY alone is no reason to ask for xcb; it takes a sign of Wayland.
    QTest::newRow("text console with DISPLAY") << "tty" << "" << ":0" << "" << QByteArray();
}

void TestSessionPlatform::forSession()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, display);
    QFETCH(QString, userPlatform);
    QFETCH(QByteArray, platform);

    QProcessEnvironment environment;
    // Present in all rows, so even "no session at all" has an environment that is not empty.
    environment.insert(u"HOME"_s, u"/home/pupil"_s);
    const std::pair<const char *, QString> variables[] = {{"XDG_SESSION_TYPE", sessionType},
                                                          {"WAYLAND_DISPLAY", waylandDisplay},
                                                          {"DISPLAY", display},
                                                          {"QT_QPA_PLATFORM", userPlatform}};
    // Leaves out empty values, which makes an empty column an unset variable, not one set to
    // nothing.
    for (const auto &[name, value] : variables)
        if (!value.isEmpty())
            environment.insert(QString::fromLatin1(name), value);
    QCOMPARE(session_platform::forSession(environment), platform);
}

// What stands at "bus" in the runtime folder; NoFolder means that XDG_RUNTIME_DIR is not set.
enum class RuntimeBus { NoFolder, Nothing, Socket, PlainFile };

// The guard is "disabled:" when neither a bus address nor a socket in the runtime folder leads to
// a bus, and empty when one does.
void TestSessionPlatform::busGuard_data()
{
    // Kept apart from the address so that a variable set to nothing, as in the last row, differs
    // from an unset one.
    QTest::addColumn<bool>("addressSet");
    QTest::addColumn<QString>("address");
    QTest::addColumn<RuntimeBus>("runtimeBus");
    QTest::addColumn<QByteArray>("guard");

    const QByteArray disabled("disabled:");
    const QString login = u"unix:path=/run/user/1000/bus"_s;
    // The runtime folder has no bus here, so the address alone has to be enough.
    QTest::newRow("login session's bus") << true << login << RuntimeBus::Nothing << QByteArray();
    QTest::newRow("bus address and a user bus") << true << login << RuntimeBus::Socket << QByteArray();
    QTest::newRow("user bus in the runtime folder") << false << QString() << RuntimeBus::Socket << QByteArray();
    // A bare startx, a kiosk: libdbus would autolaunch through X11.
    QTest::newRow("no bus") << false << QString() << RuntimeBus::Nothing << disabled;
    QTest::newRow("no bus, no runtime folder") << false << QString() << RuntimeBus::NoFolder << disabled;
    QTest::newRow("a file named bus is no bus") << false << QString() << RuntimeBus::PlainFile << disabled;
    QTest::newRow("empty address") << true << QString() << RuntimeBus::Nothing << disabled;
}

void TestSessionPlatform::busGuard()
{
    QFETCH(bool, addressSet);
    QFETCH(QString, address);
    QFETCH(RuntimeBus, runtimeBus);
    QFETCH(QByteArray, guard);

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const QString bus = runtime.filePath(u"bus"_s);
    // Made in every row, so that one guard closes it, but bound only where the row wants a socket.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listening >= 0);
    const auto closeSocket = qScopeGuard([listening] { ::close(listening); });
    if (runtimeBus == RuntimeBus::Socket) {
        // Zeroed, so the path copied below ends in a zero byte.
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(bus);
        // Strictly less, to leave room for that byte: with Linux's 108 bytes the path may have
        // 107. A long temporary folder name fails the row here instead of being cut.
        QVERIFY(size_t(path.size()) < sizeof name.sun_path);
        std::memcpy(name.sun_path, path.constData(), size_t(path.size()));
        // Binding is what creates the socket file. Nothing listens on it or connects to it.
        QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr *>(&name), sizeof name), 0);
    } else if (runtimeBus == RuntimeBus::PlainFile) {
        // Opening for writing creates the file, so the name is right and only the kind of file is
        // wrong.
        QFile file(bus);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QProcessEnvironment environment;
    environment.insert(u"HOME"_s, u"/home/pupil"_s);
    // With a display set, autolaunching through X11 would be possible in all rows, which is the
    // case the guard is for.
    environment.insert(u"DISPLAY"_s, u":0"_s);
    if (addressSet)
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address);
    // The folder itself exists in all rows; for NoFolder the environment just does not name it.
    if (runtimeBus != RuntimeBus::NoFolder)
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    QCOMPARE(session_bus::guardAddress(environment), guard);
}

QTEST_APPLESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
