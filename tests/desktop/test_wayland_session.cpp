// The program started in a Wayland session that offers XWayland beside it: a
// headless weston with its X server. Qt would run such a program on Wayland when
// its Wayland platform is installed, where a program cannot place its windows; the
// program asks for X11 instead, so its main menu shows up on the X server.

#include "virtual_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

using xcb::atom;
using xcb::Reply;

// Whether a window titled \a title is anywhere in the tree below \a window.
bool hasWindowTitled(xcb_connection_t *c, xcb_window_t window, const QString &title)
{
    const Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 1024), nullptr));
    if (name
        && QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()))
            == title)
        return true;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (hasWindowTitled(c, children[i], title))
            return true;
    return false;
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

class TestWaylandSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOnXWayland();
};

void TestWaylandSession::runsOnXWayland()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString socket = u"labworks-test"_s;

    QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        session.remove(QString::fromLatin1(name));
    session.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    QProcess weston;
    weston.setProcessEnvironment(session);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    weston.start(u"weston"_s, {u"--backend=headless-backend.so"_s, u"--xwayland"_s,
                                            u"--socket="_s + socket, u"--idle-time=0"_s});
    QVERIFY2(weston.waitForStarted(10000), "weston does not start (packages weston, xwayland)");
    // weston names the X display it serves once it listens there.
    QString display;
    QByteArray log;
    const QDeadlineTimer deadline(20000);
    while (display.isEmpty() && !deadline.hasExpired() && weston.state() == QProcess::Running) {
        weston.waitForReadyRead(100);
        log += weston.readAll();
        const auto match = QRegularExpression(u"listening on display (:\\d+)"_s).match(QString::fromLocal8Bit(log));
        if (match.hasMatch())
            display = match.captured(1);
    }
    QVERIFY2(!display.isEmpty(), log.constData());

    QProcess program;
    QProcessEnvironment env = session;
    env.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
    env.insert(u"WAYLAND_DISPLAY"_s, socket);
    env.insert(u"DISPLAY"_s, display);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QString::fromUtf8(LABWORKS_PROGRAM_DIR));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString::fromUtf8(LABWORKS_PROGRAM), {});
    QVERIFY(program.waitForStarted(10000));

    xcb_connection_t *c = xcb_connect(display.toLatin1().constData(), nullptr);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(c); });
    QVERIFY(!xcb_connection_has_error(c));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QString menu = u"Лабораторні роботи Мельничука Остапа Ярославовича"_s;
    QTRY_VERIFY2_WITH_TIMEOUT(hasWindowTitled(c, root, menu), "the main menu is not on the X server", 30000);
    QCOMPARE(program.state(), QProcess::Running);
    stop(program);
    stop(weston);
}

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "test_wayland_session.moc"
