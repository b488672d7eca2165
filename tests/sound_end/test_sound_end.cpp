// The end of a program whose sound thread is held up by a hung sound server: the
// process ends the way the program chose (or with exit code 1 when it chose
// nothing), saying that the sound thread does not end, never blaming memory, and
// what it had written to its buffered output is not lost.

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSoundEnd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hungSoundThreadEndsTheProcess_data();
    void hungSoundThreadEndsTheProcess();
};

void TestSoundEnd::hungSoundThreadEndsTheProcess_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("nothing chosen") << QString() << 1;
    QTest::newRow("the program's code 0") << u"0"_s << 0;
    QTest::newRow("the program's code 3") << u"3"_s << 3;
    QTest::newRow("the choice returns") << u"returns"_s << 1;
}

void TestSoundEnd::hungSoundThreadEndsTheProcess()
{
    QFETCH(QString, choice);
    QFETCH(int, exitCode);

    QProcess program;
    QStringList arguments{QStringLiteral(LABWORKS_HANGING_SOUND_MODULE)};
    if (!choice.isEmpty())
        arguments << choice;
    program.start(QStringLiteral(LABWORKS_HUNG_SOUND_PROGRAM), arguments);
    // One generous bound: the program waits a second for the thread, then ends.
    QVERIFY(program.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitCode, qPrintable(u"exit code %1; it said: "_s.arg(program.exitCode()) + err));
    // Windows writes its text-mode line ending.
    QCOMPARE(out.trimmed(), u"played"_s);
    QVERIFY2(err.contains(u"the sound thread does not end"_s), qPrintable(err));
    QVERIFY2(!err.contains(u"memory"_s), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestSoundEnd)
#include "test_sound_end.moc"
