// The platform the program asks Qt for, from the Linux session it is started in.

#include "session_platform.h"

#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSessionPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void forSession_data();
    void forSession();
};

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
    QTest::newRow("Wayland told by the socket only") << "" << "wayland-0" << ":1" << "" << QByteArray("xcb");
    QTest::newRow("Wayland told by the session type only") << "wayland" << "" << ":1" << "" << QByteArray("xcb");
    QTest::newRow("session type in capitals") << "Wayland" << "" << ":0" << "" << QByteArray("xcb");
    QTest::newRow("Wayland without an X server") << "wayland" << "wayland-0" << "" << "" << QByteArray();
    QTest::newRow("user chose Wayland") << "wayland" << "wayland-0" << ":0" << "wayland" << QByteArray();
    QTest::newRow("user chose offscreen") << "wayland" << "wayland-0" << ":0" << "offscreen" << QByteArray();
    QTest::newRow("no session at all") << "" << "" << "" << "" << QByteArray();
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
    environment.insert(u"HOME"_s, u"/home/pupil"_s);
    const std::pair<const char *, QString> variables[] = {{"XDG_SESSION_TYPE", sessionType},
                                                          {"WAYLAND_DISPLAY", waylandDisplay},
                                                          {"DISPLAY", display},
                                                          {"QT_QPA_PLATFORM", userPlatform}};
    for (const auto &[name, value] : variables)
        if (!value.isEmpty())
            environment.insert(QString::fromLatin1(name), value);
    QCOMPARE(session_platform::forSession(environment), platform);
}

QTEST_APPLESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
