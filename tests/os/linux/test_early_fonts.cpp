// fontconfig's configuration read on a thread of its own while the program starts:
// the fonts come out as they do without it, and a process that ends at any point
// of its start ends cleanly, whatever the thread is doing then.

#include "fonts.h"
#include "system_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

class TestEarlyFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void familiesAsInstalled_data();
    void familiesAsInstalled();
    void endsCleanly_data();
    void endsCleanly();
};

void TestEarlyFonts::familiesAsInstalled_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("installed");
    QTest::newRow("Mistral") << fonts::mistral() << u"Steve"_s;
    QTest::newRow("Times New Roman") << fonts::timesNewRoman() << u"Liberation Serif"_s;
    QTest::newRow("MS Sans Serif") << fonts::msSansSerif() << u"Liberation Sans"_s;
    QTest::newRow("Monotype Corsiva") << fonts::monotypeCorsiva() << u"Z003"_s;
}

void TestEarlyFonts::familiesAsInstalled()
{
    QFETCH(QString, family);
    QFETCH(QString, installed);
    // The whole list, not one that the thread left half read (a family that two
    // foundries make is listed with its foundry: "Z003 [URW]").
    const QStringList listed = QFontDatabase::families();
    QVERIFY(std::any_of(listed.begin(), listed.end(), [&](const QString &f) { return f.startsWith(installed); }));
    QCOMPARE(QFontInfo(fonts::make(family, 21)).family().section(u" ["_s, 0, 0), installed);
}

void TestEarlyFonts::endsCleanly_data()
{
    QTest::addColumn<QString>("stage");
    // Right after the thread starts (it is still reading), and with the
    // application object made and gone before the program's own start.
    QTest::newRow("before the application object") << u"--end-at-once"_s;
    QTest::newRow("without the program's start") << u"--end-after-application"_s;
}

void TestEarlyFonts::endsCleanly()
{
    QFETCH(QString, stage);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {stage});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // A thread still running at the end would have ended the process by
    // std::terminate (an abort, not an exit).
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    system_fonts::prepare();
    if (argc > 1 && std::strcmp(argv[1], "--end-at-once") == 0)
        return 0;
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--end-after-application") == 0)
        return 0;
    fonts::installSubstitutions();
    TestEarlyFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_early_fonts.moc"
