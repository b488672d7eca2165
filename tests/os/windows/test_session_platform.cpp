// What the program takes from the session on Windows: always Qt's own platform
// (the Windows plug-in) and no session bus address, whatever a Linux session
// under Wine hands on.

#include "session_bus.h"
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
    // The variables a Linux session running Wine hands on, as NAME=value.
    QTest::addColumn<QStringList>("variables");

    QTest::newRow("X11 session") << QStringList{u"XDG_SESSION_TYPE=x11"_s, u"DISPLAY=:0"_s};
    QTest::newRow("Wayland with XWayland")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:0"_s};
    QTest::newRow("user chose offscreen") << QStringList{u"DISPLAY=:0"_s, u"QT_QPA_PLATFORM=offscreen"_s};
    QTest::newRow("no session bus") << QStringList{u"DISPLAY=:0"_s, u"XDG_RUNTIME_DIR=/tmp"_s};
    QTest::newRow("no session at all") << QStringList{};
}

void TestSessionPlatform::forSession()
{
    QFETCH(QStringList, variables);

    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(session_platform::forSession(environment), QByteArray());
    QCOMPARE(session_bus::guardAddress(environment), QByteArray());
}

QTEST_APPLESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
