// The quiz's run-time files broken in every way a classroom computer manages:
// missing, empty, cut off, of another format, a folder of that name, unreadable,
// a named pipe. Broken before the windows are made or in the middle of a game,
// each step that needs the file shows exactly one error dialog naming it; the
// other steps show none, the program goes on (the menu and a new game work) and
// nothing waits for ever. A sound that cannot be opened costs only its sound:
// the next round is set up after a silent time-out, and the mark is shown after
// a silent end. A picture that cannot be loaded stops the game at that picture.
// Timer ticks are fired by hand.

#define QTEST_QPA_MOUSE_HANDLING

#include "Unit1.h"
#include "Unit6.h"
#include "file_faults.h"
#include "form.h"
#include "testkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QStringList RunTimeFiles{u"0.bmp"_s, u"11.bmp"_s, u"ding.wav"_s,
                               u"tada.wav"_s, u"chord.wav"_s};

enum class Fault { Missing, Empty, Truncated, WrongFormat, Directory, Unreadable, Pipe };
enum class When { StartUp, MidGame };

bool isPicture(const QString &file)
{
    return file.endsWith(u".bmp"_s);
}
} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(When)

class TestQuizFaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void brokenFile_data();
    void brokenFile();
    void filesBesideTheProgramOnly();

private:
    //! Breaks \a file in the working folder; false with a reason when it cannot.
    bool breakFile(const QString &file, Fault fault, QString &why);
    void repairFile(const QString &file);
    void tick(int times);
    void putInFrame(TImage *image, TShape *frame, int slot);
    //! Error dialogs so far that name \a file; one about anything else is not counted.
    qsizetype errorsNaming(const QString &file) const;
    //! Runs one user step and checks it added at most one error dialog.
    template <typename Step>
    void step(Step &&action);

    std::unique_ptr<TestProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_buildDir;
};

void TestQuizFaults::initTestCase()
{
    TTimer::setEventLoopTicks(false);
    m_buildDir = QDir::currentPath();
    for (const QString &f : RunTimeFiles)
        QVERIFY2(QFile::exists(f), qPrintable(f + u" must lie in the working folder"_s));
}

void TestQuizFaults::cleanup()
{
    file_faults::restoreAccess();
    m_program.reset();
    QDir::setCurrent(m_buildDir);
    if (m_scratch)
        for (const QString &f : RunTimeFiles)
            QFile::setPermissions(m_scratch->filePath(f), QFile::ReadOwner | QFile::WriteOwner);
    m_scratch.reset();
}

bool TestQuizFaults::breakFile(const QString &file, Fault fault, QString &why)
{
    const QString good = m_buildDir + u'/' + file;
    QFile::remove(file);
    switch (fault) {
    case Fault::Missing:
        return true;
    case Fault::Empty: {
        QFile f(file);
        return f.open(QIODevice::WriteOnly);
    }
    case Fault::Truncated: {
        QFile in(good);
        QFile out(file);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        const QByteArray all = in.readAll();
        return out.write(all.left(all.size() / 2)) == all.size() / 2;
    }
    case Fault::WrongFormat:
        // A sound where a picture belongs, and the other way round.
        return QFile::copy(m_buildDir + (isPicture(file) ? u"/ding.wav"_s : u"/0.bmp"_s),
                           file);
    case Fault::Directory:
        return QDir().mkdir(file);
    case Fault::Unreadable:
        return file_faults::makeUnreadable(good, file, why);
    case Fault::Pipe:
        return file_faults::makePipe(file, why);
    }
    return false;
}

void TestQuizFaults::repairFile(const QString &file)
{
    file_faults::restoreAccess();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QDir().rmdir(file);
    QFile::remove(file);
    QVERIFY(QFile::copy(m_buildDir + u'/' + file, file));
}

void TestQuizFaults::tick(int times)
{
    for (int i = 0; i < times; ++i)
        step([] { Form6->Timer2->Fire(); });
}

void TestQuizFaults::putInFrame(TImage *image, TShape *frame, int slot)
{
    const QPoint grab = image->rect().center();
    const QPoint topLeft = frame->pos() + QPoint(10 + 140 * slot, 25);
    testkit::drag(Form6->client(), image->pos() + grab, topLeft + grab);
    QCOMPARE(image->pos(), topLeft);
}

qsizetype TestQuizFaults::errorsNaming(const QString &file) const
{
    return std::count_if(m_program->dialogs.dialogs.begin(), m_program->dialogs.dialogs.end(),
                         [&](const RecordedDialog &d) {
                             return d.kind == RecordedDialog::Error && d.text.contains(u'"' + file + u'"');
                         });
}

template <typename Step>
void TestQuizFaults::step(Step &&action)
{
    const auto errors = [this] {
        return std::count_if(m_program->dialogs.dialogs.begin(), m_program->dialogs.dialogs.end(),
                             [](const RecordedDialog &d) { return d.kind == RecordedDialog::Error; });
    };
    const auto before = errors();
    action();
    // The mark's message may follow a failed end sound in the same step.
    QVERIFY2(errors() <= before + 1, "one step showed more than one error dialog");
}

void TestQuizFaults::brokenFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<When>("when");
    QTest::addColumn<bool>("fails");
    const struct {
        Fault fault;
        const char *name;
    } faults[] = {
        {Fault::Missing, "missing"},         {Fault::Empty, "empty"},
        {Fault::Truncated, "truncated"},     {Fault::WrongFormat, "wrong format"},
        {Fault::Directory, "directory"},     {Fault::Unreadable, "unreadable"},
        {Fault::Pipe, "named pipe"},
    };
    for (const QString &file : RunTimeFiles)
        for (const auto &f : faults)
            for (When when : {When::StartUp, When::MidGame}) {
                // A sound cut in half still holds whole sample frames and plays
                // what is there; a picture cut in half lacks rows and is refused.
                const bool fails = !(f.fault == Fault::Truncated && !isPicture(file));
                QTest::addRow("%s %s %s", qPrintable(file), f.name, when == When::StartUp ? "at start-up" : "mid-game")
                    << file << f.fault << when << fails;
            }
}

void TestQuizFaults::brokenFile()
{
    QFETCH(QString, file);
    QFETCH(Fault, fault);
    QFETCH(When, when);
    QFETCH(bool, fails);

    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    for (const QString &f : RunTimeFiles)
        QVERIFY(QFile::copy(m_buildDir + u'/' + f, m_scratch->filePath(f)));
    QVERIFY(QDir::setCurrent(m_scratch->path()));
    QString why;
#define BREAK_THE_FILE()                                                                                              \
    do {                                                                                                              \
        if (!breakFile(file, fault, why)) {                                                                           \
            if (!why.isEmpty())                                                                                       \
                QSKIP(qPrintable(why));                                                                               \
            QFAIL("the file could not be broken");                                                                    \
        }                                                                                                             \
    } while (false)

    // Start-up: only the pictures are read while the windows are made.
    if (when == When::StartUp)
        BREAK_THE_FILE();
    m_program = std::make_unique<TestProgram>();
    QCOMPARE(m_program->application.Forms().size(), size_t(7));
    qsizetype expected = (when == When::StartUp && fails && isPicture(file)) ? 1 : 0;
    QCOMPARE(errorsNaming(file), expected);
    m_program->start();
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    testkit::click(Form1->Button5);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form6});

    // A game lost by four time-outs: "ding.wav" at each, new pictures after it,
    // "chord.wav" at the end. A picture that fails stops the countdown at once,
    // so no later tick fails again; a sound that fails is only not heard.
    step([] { testkit::click(Form6->BitBtn2); });
    if (when == When::MidGame) {
        tick(10);
        QCOMPARE(errorsNaming(file), qsizetype(0));
        BREAK_THE_FILE();
    }
    const bool soundFails = fails && !isPicture(file);
    if (soundFails && file == u"ding.wav"_s) {
        // The first time-out: its bell fails, and round 2 is set up and runs.
        tick(when == When::MidGame ? 90 : 100);
        QCOMPARE(errorsNaming(file), ++expected);
        QCOMPARE(Form6->game().RoundNo, 2);
        QCOMPARE(Form6->Gauge1->Progress(), 100);
        QVERIFY(Form6->Timer2->Enabled());
        tick(1);
        QCOMPARE(Form6->Gauge1->Progress(), 99);
        expected += 3; // the time-outs of rounds 2, 3 and 4
    } else if (fails && file != u"tada.wav"_s) {
        ++expected;
    }
    tick(420);
    QCOMPARE(errorsNaming(file), expected);
    QVERIFY(!Form6->Timer2->Enabled());
    const bool lostGameEnded = !fails || !isPicture(file);
    QCOMPARE(m_program->sounds.played.count(u"chord.wav"_s),
             lostGameEnded && !(soundFails && file == u"chord.wav"_s) ? 1 : 0);
    if (lostGameEnded) {
        QCOMPARE(Form6->game().RoundNo, 5);
        QCOMPARE(m_program->dialogs.dialogs.back().kind, RecordedDialog::Information);
        QCOMPARE(m_program->dialogs.dialogs.back().text, u"Ви набрали 0 балів із 100"_s);
    }

    // The menu still works, and so does the way back.
    testkit::click(Form6->BitBtn3);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    testkit::click(Form1->Button5);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form6});

    // A game won in four rounds ends with "tada.wav"; without its pictures it
    // cannot start at all.
    step([] { testkit::click(Form6->BitBtn2); });
    if (fails && isPicture(file)) {
        ++expected;
        QVERIFY(!Form6->Timer2->Enabled());
    } else {
        TImage *images[] = {Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4};
        const int answers[4][2] = {{2, 4}, {2, 1}, {2, 4}, {2, 1}};
        for (const auto &answer : answers) {
            putInFrame(images[answer[0] - 1], Form6->Shape1, 0);
            putInFrame(images[answer[1] - 1], Form6->Shape2, 0);
            tick(1);
            QVERIFY(Form6->BitBtn1->isEnabled());
            step([] { testkit::click(Form6->BitBtn1); });
        }
        QCOMPARE(Form6->game().RoundNo, 5);
        if (fails && file == u"tada.wav"_s)
            ++expected;
        // The mark is shown after its sound, heard or not.
        QCOMPARE(m_program->dialogs.dialogs.back().kind, RecordedDialog::Information);
        QCOMPARE(m_program->dialogs.dialogs.back().text, u"Ви набрали 100 балів із 100"_s);
    }
    QCOMPARE(errorsNaming(file), expected);

    // With the file put right, a new game starts and runs.
    repairFile(file);
    step([] { testkit::click(Form6->BitBtn2); });
    QVERIFY(Form6->Timer2->Enabled());
    for (TImage *image : {Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4}) {
        QVERIFY(image->isVisible());
        QVERIFY(!image->Picture().isNull());
    }
    tick(100);
    QCOMPARE(Form6->game().RoundNo, 2);
    QCOMPARE(errorsNaming(file), expected);
    // No error about anything else came beside them.
    for (const RecordedDialog &d : m_program->dialogs.dialogs)
        if (d.kind == RecordedDialog::Error)
            QVERIFY2(d.text.contains(u'"' + file + u'"'), qPrintable(d.text));
#undef BREAK_THE_FILE
}

void TestQuizFaults::filesBesideTheProgramOnly()
{
    // Started from a folder that holds none of its files (a shortcut without a
    // working folder, a start by full path), the program finds them beside
    // itself: a whole game lost by time-outs shows no error, and every sound is
    // the one beside the program.
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    QVERIFY(QDir::setCurrent(m_scratch->path()));
    m_program = std::make_unique<TestProgram>(m_buildDir);
    QCOMPARE(m_program->application.Forms().size(), size_t(7));
    m_program->start();
    testkit::click(Form1->Button5);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form6});
    step([] { testkit::click(Form6->BitBtn2); });
    tick(420);
    QVERIFY(!Form6->Timer2->Enabled());
    QCOMPARE(Form6->game().RoundNo, 5);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QCOMPARE(m_program->dialogs.dialogs.back().text, u"Ви набрали 0 балів із 100"_s);
    const QString ding = QDir(m_buildDir).filePath(u"ding.wav"_s);
    const QString chord = QDir(m_buildDir).filePath(u"chord.wav"_s);
    QCOMPARE(m_program->sounds.played, (QStringList{ding, ding, ding, ding, chord}));
    QVERIFY(QDir(m_scratch->path()).isEmpty());
}

QTEST_MAIN(TestQuizFaults)
#include "test_quiz_faults.moc"
