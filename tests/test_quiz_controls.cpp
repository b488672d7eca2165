// The controls the quiz brought to the platform (media player, picture files,
// gauge, spin box, bitmap buttons, timers) and the run-time files it ships.

#include "bitbtn.h"
#include "errors.h"
#include "fonts.h"
#include "gauge.h"
#include "hidpi.h"
#include "image.h"
#include "mediaplayer.h"
#include "pcm_wav.h"
#include "plain_file.h"
#include "spinedit.h"
#include "testkit.h"
#include "timer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Writes the least significant byte first whatever the host's byte order, as RIFF sizes need: 200
// becomes C8 00 00 00.
QByteArray le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// The size field holds the body's length without the padding byte that evens out an odd body:
// "INFOabc" is stored with size 7 but takes 8 bytes after the header. Four bytes are read from id
// whatever its length, hence the trailing space in "fmt ".
QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        c.append('\0');
    return c;
}

// The outer size counts the four letters of the form and the chunks, but not the eight bytes of
// "RIFF" and the size itself.
QByteArray riff(const QByteArray &chunks, const char *form = "WAVE")
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + QByteArray(form, 4) + chunks;
}

// Sixteen bytes, little-endian: format 1 (PCM), 1 channel, 22050 samples a second, 44100 bytes a
// second, 2 bytes a frame, 16 bits a sample. The rows below cut or patch copies of it by byte
// offset, so the field order matters.
const QByteArray PcmFormat = [] {
    QByteArray fmt;
    fmt.append(QByteArray::fromHex("0100" "0100" "22560000" "44ac0000" "0200" "1000"));
    return fmt;
}();

// A short write counts as failure too. The file is closed on return, so a control can read it at
// once.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The spread between the strongest and the weakest channel, 0 for any grey and 255 at most; enough
// to tell a coloured pixel from a greyed one.
double saturation(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}
} // namespace

// One application, one temporary folder and one pair of recording sinks serve all the tests, so
// what a test leaves in them is seen by those run after it.
class TestQuizControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void mediaPlayerOpen_data();
    void mediaPlayerOpen();
    void mediaPlayerPlaysOnlyWhatIsOpen();
    void pictureFiles_data();
    void pictureFiles();
    void filesFoundFromAnyFolder_data();
    void filesFoundFromAnyFolder();
    void gaugeHoldsItsProgress();
    void spinBoxStepsByArrowsOnly();
    void spinBoxShowsItsNumberInItsWindowsFont();
    void bitButtonGlyph();
    void timerTicksOnlyWhileEnabled();
    void shippedPictures();
    void shippedSounds_data();
    void shippedSounds();

private:
    // Shared by the tests that write files, which therefore use different names or subfolders.
    QTemporaryDir m_dir;
    std::unique_ptr<TApplication> m_app;
    RecordingDialogSink m_dialogs;
    // Never cleared: mediaPlayerPlaysOnlyWhatIsOpen compares the whole list of played sounds, so a
    // test that plays something before it would make it fail.
    RecordingSoundSink m_sounds;
};

void TestQuizControls::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // With event-loop ticks off, a timer's handler runs only when a test calls Fire(), so the
    // counts don't depend on the machine's speed.
    TTimer::setEventLoopTicks(false);
    m_app = std::make_unique<TApplication>();
    m_app->setDialogSink(&m_dialogs);
    m_app->setSoundSink(&m_sounds);
}

void TestQuizControls::mediaPlayerOpen_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty name: no file at all
    QTest::addColumn<bool>("opens");
    // 200 bytes of sound, that is 100 samples in PcmFormat.
    const QByteArray data = chunk("data", QByteArray(200, '\x10'));
    QTest::newRow("valid") << riff(chunk("fmt ", PcmFormat) + data) << true;
    // The LIST body is 7 bytes long, so a reader that forgets the padding byte would look for "fmt
    // " one byte too early.
    QTest::newRow("other chunks first") << riff(chunk("LIST", "INFOabc") + chunk("fmt ", PcmFormat) + data) << true;
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data header make 44, so 16 bytes of
    // sound remain where the header promises 200. That still opens.
    QTest::newRow("data cut short") << riff(chunk("fmt ", PcmFormat) + data).left(60) << true;
    // A null array means that no file is written; the next row's array is empty but not null, so
    // its file exists with no bytes in it.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000000000000000000000000000") << false;
    QTest::newRow("RIFF of another form") << riff(chunk("fmt ", PcmFormat) + data, "AVI ") << false;
    QTest::newRow("no format") << riff(data) << false;
    // Both chunks are present and whole; only their order is wrong.
    QTest::newRow("data before format") << riff(data + chunk("fmt ", PcmFormat)) << false;
    QTest::newRow("header only") << riff(chunk("fmt ", PcmFormat) + chunk("data", {})) << false;
    // The chunk's own size field says 10 as well, so the file is consistent and only the format is
    // too short.
    QTest::newRow("short format") << riff(chunk("fmt ", PcmFormat.left(10)) + data) << false;
    // Bytes 2 and 3 of the format are the channel count; a copy is patched because the constant
    // serves the other rows.
    QTest::newRow("no channels")
        << riff(chunk("fmt ", QByteArray(PcmFormat).replace(2, 2, QByteArray(2, '\0'))) + data) << false;
}

void TestQuizControls::mediaPlayerOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    // Each row gets a file of its own named after its tag, so the "missing" row cannot find one
    // left by another row.
    const QString name = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + u".wav"_s);
    if (!bytes.isNull())
        QVERIFY(writeFile(name, bytes));
    TMediaPlayer player(nullptr, 0, 0, 10, 10);
    player.setFileName(name);
    if (opens) {
        player.Open();
        QCOMPARE(player.Opened(), name);
    } else {
        QVERIFY_THROWS_EXCEPTION(EMediaError, player.Open());
        QVERIFY(player.Opened().isEmpty());
        // The reason must name the file; shippedSounds relies on the other half, an empty reason
        // for a file that is fine.
        QVERIFY(TMediaPlayer::waveProblem(name).contains(QFileInfo(name).fileName()));
    }
}

void TestQuizControls::mediaPlayerPlaysOnlyWhatIsOpen()
{
    const QString good = m_dir.filePath(u"good.wav"_s);
    QVERIFY(writeFile(good, assets::synthWav(0.05, [](double t) { return std::sin(2000 * t); })));
    // A folder under a sound's name: the path exists but cannot be opened as a file.
    QVERIFY(QDir(m_dir.path()).mkdir(u"folder.wav"_s));
    TMediaPlayer player(nullptr, 0, 0, 10, 10);
    QVERIFY_THROWS_EXCEPTION(EMediaError, player.Play());
    player.setFileName(good);
    player.Open();
    player.Play();
    QCOMPARE(m_sounds.played, QStringList{good});
    QVERIFY(m_sounds.playing);
    // Opening closes what was open, also when the new file fails: the sound
    // still playing stops.
    player.setFileName(m_dir.filePath(u"folder.wav"_s));
    QVERIFY_THROWS_EXCEPTION(EMediaError, player.Open());
    QVERIFY(!m_sounds.playing);
    QVERIFY_THROWS_EXCEPTION(EMediaError, player.Play());
    // The refused Play() never reached the sink, so the count is still that of the first sound.
    QCOMPARE(m_sounds.played.size(), 1);
}

void TestQuizControls::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    // Unequal sides, so that a picture loaded with width and height swapped would not pass the
    // size check.
    QImage small(7, 5, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray bmp, png;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        small.save(&b, "BMP");
        QBuffer p(&png);
        p.open(QIODevice::WriteOnly);
        small.save(&p, "PNG");
    }
    QTest::newRow("bitmap") << u"a.bmp"_s << bmp << true;
    QTest::newRow("missing") << u"none.bmp"_s << QByteArray() << false;
    // The bytes are a good PNG, which Qt can recognise by content; the row demands that the name's
    // suffix decides instead.
    QTest::newRow("PNG named .bmp") << u"b.bmp"_s << png << false;
    // A BMP file header takes 14 bytes and the usual info header 40, so the cut falls inside the
    // headers, before any pixel.
    QTest::newRow("cut short") << u"c.bmp"_s << bmp.left(40) << false;
}

void TestQuizControls::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    if (!bytes.isNull())
        QVERIFY(writeFile(name, bytes));
    TImage image(nullptr, 0, 0, 10, 10);
    // Its pixels are never set because only its identity counts: an unchanged cacheKey() after a
    // failed load shows that the old picture was kept, not replaced by a blank one.
    QPixmap before(3, 3);
    image.setPicture(before);
    // By relative name, from the working folder.
    if (loads) {
        image.LoadFromFile(name);
        QCOMPARE(image.Picture().size(), QSize(7, 5));
    } else {
        QVERIFY_THROWS_EXCEPTION(EFileError, image.LoadFromFile(name));
        QCOMPARE(image.Picture().cacheKey(), before.cacheKey());
    }
    QDir::setCurrent(cwd);
}

void TestQuizControls::filesFoundFromAnyFolder_data()
{
    // What lies in the working folder and in the program's own folder ("file",
    // "folder" of that name, or "" for nothing), and which one is read.
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("read");
    QTest::newRow("in the working folder only") << u"file"_s << u""_s << u"working"_s;
    QTest::newRow("beside the program only") << u""_s << u"file"_s << u"own"_s;
    QTest::newRow("in both: the working folder's") << u"file"_s << u"file"_s << u"working"_s;
    // The folder hides the good file beside the program: the name merely has to exist in the
    // working folder to be chosen.
    QTest::newRow("a folder of that name in the working folder") << u"folder"_s << u"file"_s << u"working"_s;
    QTest::newRow("a folder of that name beside the program") << u""_s << u"folder"_s << u"own"_s;
    // Expects the same result as "working", the bare name; the separate word only records that
    // nothing was found.
    QTest::newRow("nowhere: the name as given") << u""_s << u""_s << u"as named"_s;
}

void TestQuizControls::filesFoundFromAnyFolder()
{
    QFETCH(QString, working);
    QFETCH(QString, own);
    QFETCH(QString, read);
    const QString name = u"0.bmp"_s;
    const QDir top(m_dir.path());
    // The tag becomes a folder name, so spaces are replaced and the colon, which Windows forbids
    // in names, is dropped. Each row thus starts with empty folders.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u':');
    QVERIFY(top.mkpath(tag + u"/working"_s) && top.mkpath(tag + u"/own"_s));
    const QDir workingDir(top.filePath(tag + u"/working"_s));
    const QDir ownDir(top.filePath(tag + u"/own"_s));
    for (const auto &[what, dir] : {std::pair{working, workingDir}, std::pair{own, ownDir}}) {
        if (what == u"file")
            QVERIFY(writeFile(dir.filePath(name), "x"));
        else if (what == u"folder")
            QVERIFY(dir.mkdir(name));
    }
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingDir.path()));
    const QString found = files::located(name, ownDir.path());
    // An absolute name is read as it stands, wherever the program's files lie.
    const QString absolute = ownDir.filePath(u"elsewhere.bmp"_s);
    // No file of this name is ever made, so the path must come back unchanged without being looked
    // for elsewhere.
    const QString absoluteFound = files::located(absolute, workingDir.path());
    // Put back before the comparisons, since a failed QCOMPARE returns from the function at once.
    QDir::setCurrent(cwd);
    const QString expected = read == u"own" ? ownDir.filePath(name) : name;
    QCOMPARE(found, expected);
    QCOMPARE(absoluteFound, absolute);
}

void TestQuizControls::gaugeHoldsItsProgress()
{
    TGauge gauge(nullptr, 0, 0, 200, 25);
    gauge.setRange(0, 100);
    gauge.setProgress(-5);
    QCOMPARE(gauge.Progress(), 0);
    gauge.setProgress(150);
    QCOMPARE(gauge.Progress(), 100);
    gauge.setProgress(37);
    QCOMPARE(gauge.PercentDone(), 37);
    // Narrowing the range pulls the progress in with it: 37 becomes 30.
    gauge.setRange(0, 30);
    QCOMPARE(gauge.Progress(), 30);
    // Black on white: the done part on the left.
    gauge.setRange(0, 100);
    gauge.setProgress(50);
    const QImage shot = gauge.grab().toImage();
    // At 50 of 100 the edge lies near x = 100 of 200, so x = 10 is well inside the done part and x
    // = 190 well outside.
    QCOMPARE(QColor(shot.pixel(10, 5)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(190, 5)), QColor(Qt::white));
}

void TestQuizControls::spinBoxStepsByArrowsOnly()
{
    TSpinEdit spin(nullptr, 0, 0, 49, 22);
    spin.setRange(1, 10);
    spin.setValue(1);
    spin.setEditorEnabled(false);
    QTest::keyClicks(&spin, u"9"_s);
    QTest::keyClick(&spin, Qt::Key_Backspace);
    // Nor through an input method (on-screen keyboard, compose key).
    spin.findChild<QLineEdit *>()->selectAll();
    // Input methods deliver text without key events, so blocking keys alone would let this
    // through. With the old text selected, the 6 would replace the 1 and be within range;
    // appended, it would give 16, refused for its size alone.
    QInputMethodEvent commit;
    commit.setCommitString(u"6"_s);
    QCoreApplication::sendEvent(&spin, &commit);
    // Return would turn any text that had slipped into the editor into the value.
    QTest::keyClick(&spin, Qt::Key_Return);
    QCOMPARE(spin.Value(), 1);
    // A plain QSpinBox steps by ten on Page Up, which would take the value to its maximum here.
    QTest::keyClick(&spin, Qt::Key_PageUp);
    QCOMPARE(spin.Value(), 1);
    // Already at the minimum, so Down neither goes lower nor wraps round to 10.
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(spin.Value(), 1);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(spin.Value(), 3);
}

void TestQuizControls::spinBoxShowsItsNumberInItsWindowsFont()
{
    // The number is laid out in the window's font only once the box is shown:
    // shown, it looks as a spin box made in that window from the start.
    const QFont font = fonts::make(fonts::msSansSerif(), 11);
    QWidget window;
    window.setFont(font);
    auto *spin = new TSpinEdit(&window, 0, 0, 49, 22);
    spin->setRange(1, 10);
    spin->setValue(7);
    spin->setEditorEnabled(false);
    QWidget plainWindow;
    plainWindow.setFont(font);
    auto *plain = new QSpinBox(&plainWindow);
    plain->setGeometry(0, 0, 49, 22);
    plain->setRange(1, 10);
    plain->setValue(7);
    // The counterpart of setEditorEnabled(false), so that both boxes are drawn in the same state.
    plain->findChild<QLineEdit *>()->setReadOnly(true);
    // Each shown in turn, as the active window: its box then has the focus.
    QImage looks[2];
    QWidget *boxes[2] = {spin, plain};
    for (int i : {0, 1}) {
        QWidget *w = boxes[i]->window();
        w->resize(60, 30);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        looks[i] = boxes[i]->grab().toImage();
        // Hidden before the next one is shown, so that the two windows never compete for the
        // focus.
        w->hide();
    }
    // Compared before the pixels, so that a wrong font is reported as such and not as a mere
    // difference of images.
    QCOMPARE(spin->findChild<QLineEdit *>()->font(), plain->findChild<QLineEdit *>()->font());
    QCOMPARE(looks[0], looks[1]);
}

void TestQuizControls::bitButtonGlyph()
{
    TBitBtn button(nullptr, 0, 0, 161, 49, u"Готово"_s);
    button.setGlyph(u":/pictures/glyph_up.png"_s);
    button.setSpacing(15);
    const QImage glyph = button.Glyph().toImage();
    QCOMPARE(glyph.size(), QSize(53, 60));
    // The file itself has no alpha channel, as shippedPictures checks; the transparency appears
    // when the button takes the glyph.
    QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);   // white ground: transparent
    QCOMPARE(qAlpha(glyph.pixel(26, 30)), 255); // the disc: drawn
    // The glyph's place shows the disc's blue, greyed when the button is disabled.
    const TBitBtn::Layout layout = button.layout();
    QVERIFY(layout.glyph.right() < layout.caption.left());
    // Worked out once and used for both grabs, so the enabled and the disabled button are measured
    // at the same spot.
    const QPoint disc = layout.glyph.center() + QPoint(0, 14);
    QVERIFY(saturation(button.grab().toImage().pixel(disc)) > 60);
    button.setEnabled(false);
    QVERIFY(saturation(button.grab().toImage().pixel(disc)) < 40);
}

void TestQuizControls::timerTicksOnlyWhileEnabled()
{
    // Counts the tick before throwing, so a failing tick is counted too. Declared ahead of the
    // timer that calls it, it also outlives it.
    struct Owner {
        int ticks = 0;
        bool fail = false;
        void tick(QObject *)
        {
            ++ticks;
            if (fail)
                throw EFileError(u"gone"_s);
        }
    } owner;
    TTimer timer(nullptr, 100, false);
    timer.setOnTimer(&owner, &Owner::tick);
    timer.Fire();
    QCOMPARE(owner.ticks, 0);
    timer.setEnabled(true);
    QVERIFY(timer.isRunning());
    timer.Fire();
    QCOMPARE(owner.ticks, 1);
    // An error in a tick is shown; the timer goes on.
    owner.fail = true;
    // The sink keeps every dialog since the start; emptied here, it must hold exactly the one from
    // the next tick.
    m_dialogs.dialogs.clear();
    timer.Fire();
    QCOMPARE(m_dialogs.dialogs.size(), size_t(1));
    // The full stop is not in the exception's text; it is added on the way to the dialog.
    QCOMPARE(m_dialogs.dialogs.front().text, u"gone."_s);
    QVERIFY(timer.Enabled());
    // A zero interval stops the timer without any call to setEnabled(false).
    timer.setInterval(0);
    QVERIFY(!timer.isRunning());
}

void TestQuizControls::shippedPictures()
{
    // Run-time files lie in the working folder; glyphs are compiled in.
    const struct {
        const char *name;
        QSize size;
    } pictures[] = {{"0.bmp", {89, 73}}, {"11.bmp", {97, 73}}, {":/pictures/glyph_up.png", {53, 60}},
                    {":/pictures/glyph_down.png", {53, 60}}, {":/pictures/glyph_right.png", {60, 53}}};
    for (const auto &p : pictures) {
        const QImage image = hidpi::loadImage(QString::fromLatin1(p.name), 1.0);
        QVERIFY2(!image.isNull(), p.name);
        QCOMPARE(image.size(), p.size);
        QVERIFY2(!image.hasAlphaChannel(), p.name);
    }
    // The cards differ and carry ink on paper.
    const QImage zero(u"0.bmp"_s), one(u"11.bmp"_s);
    // Each point is the middle of its card: (44, 36) of 89 by 73 and (48, 36) of 97 by 73.
    QVERIFY(zero.pixel(44, 36) != one.pixel(48, 36)); // hole of the 0, stem of the 1
    // The middle of the 0 matches a point near the left edge, so the hole shows bare paper.
    QCOMPARE(zero.pixel(44, 36), zero.pixel(10, 36));
    QVERIFY(qRed(one.pixel(48, 36)) < 200 && qGreen(one.pixel(48, 36)) < 100);
}

void TestQuizControls::shippedSounds_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"ding.wav", "tada.wav", "chord.wav"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestQuizControls::shippedSounds()
{
    QFETCH(QString, name);
    QVERIFY(TMediaPlayer::waveProblem(name).isEmpty());
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    // 44 bytes is the header of a WAV file whose format chunk comes first and is 16 bytes long,
    // with the data chunk right after it. The fixed offsets below hold only for that layout, so an
    // extra chunk in a shipped file would break them.
    QVERIFY(wav.size() > 44);
    const char *h = wav.constData();
    QCOMPARE(qFromLittleEndian<quint16>(h + 20), quint16(1));  // PCM
    QCOMPARE(qFromLittleEndian<quint16>(h + 34), quint16(16)); // 16-bit
    const quint32 byteRate = qFromLittleEndian<quint32>(h + 28);
    const quint32 dataBytes = qFromLittleEndian<quint32>(h + 40);
    // For example, 22050 bytes at 44100 bytes a second last 0.5 s.
    const double seconds = double(dataBytes) / byteRate;
    QVERIFY2(seconds > 0.2 && seconds < 1.0, qPrintable(QString::number(seconds)));
    int peak = 0;
    // Steps by whole 16-bit samples; the i + 1 test keeps a stray last byte from being read as
    // half of one. Widening to int first lets abs() handle -32768.
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(h + i))));
    // Full scale is 32767, so a silent or very faint file fails.
    QVERIFY(peak > 10000);
}

QTEST_MAIN(TestQuizControls)
#include "test_quiz_controls.moc"
