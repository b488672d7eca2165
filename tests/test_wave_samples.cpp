// The sound module hands a WAV file's samples to the sound server as they stand:
// which files it takes, where their samples begin and end, and which it leaves to
// Qt Multimedia (nothing is returned for those).

#include "wave_samples.h"

#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray chunk(const QByteArray &id, const QByteArray &body, qint64 claimedSize = -1)
{
    const quint32 size = claimedSize < 0 ? quint32(body.size()) : quint32(claimedSize);
    QByteArray c = id + le32(size) + body;
    if (claimedSize < 0 && body.size() % 2)
        c += '\0'; // the pad byte after an odd size
    return c;
}

QByteArray fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits, qint32 blockAlign = -1)
{
    const quint16 align = blockAlign < 0 ? quint16(channels * bits / 8) : quint16(blockAlign);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

//! The extensible format: the real one's tag in the sub-format's first two bytes.
QByteArray extensible(quint16 realTag, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray guid = le16(realTag) + QByteArray::fromHex("000000001000800000aa00389b71");
    return fmt(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(0) + guid;
}

QByteArray wave(const QByteArray &chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

const QByteArray samples = QByteArray::fromHex("0102030405060708090a0b0c");

} // namespace

class TestWaveSamples : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void playable_data();
    void playable();
    void leftToQt_data();
    void leftToQt();
};

void TestWaveSamples::playable_data()
{
    using F = WaveSamples::Format;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QByteArray>("data");

    const auto row = [](const char *name, const QByteArray &file, F format, int channels, int rate,
                        const QByteArray &data) {
        QTest::newRow(name) << file << int(format) << channels << rate << data;
    };
    // The quiz's own sounds are 16-bit mono at 22 050 Hz.
    row("16-bit mono", wave(chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("data", samples)), F::S16LE, 1, 22050,
        samples);
    row("8-bit stereo", wave(chunk("fmt ", fmt(1, 2, 8000, 8)) + chunk("data", samples)), F::U8, 2, 8000, samples);
    row("24-bit stereo", wave(chunk("fmt ", fmt(1, 2, 48000, 24)) + chunk("data", samples)), F::S24LE, 2, 48000,
        samples);
    row("32-bit", wave(chunk("fmt ", fmt(1, 1, 44100, 32)) + chunk("data", samples)), F::S32LE, 1, 44100, samples);
    row("float", wave(chunk("fmt ", fmt(3, 1, 44100, 32)) + chunk("data", samples)), F::Float32LE, 1, 44100,
        samples);
    row("A-law", wave(chunk("fmt ", fmt(6, 1, 8000, 8)) + chunk("data", samples)), F::ALaw, 1, 8000, samples);
    row("mu-law", wave(chunk("fmt ", fmt(7, 1, 8000, 8)) + chunk("data", samples)), F::MuLaw, 1, 8000, samples);
    row("extensible PCM", wave(chunk("fmt ", extensible(1, 2, 44100, 16)) + chunk("data", samples)), F::S16LE, 2,
        44100, samples);
    // Chunks before and between are walked over, an odd one with its pad byte.
    row("odd-sized chunk first",
        wave(chunk("LIST", "INFOabc") + chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("fact", le32(6))
             + chunk("data", samples)),
        F::S16LE, 1, 22050, samples);
    // A format chunk longer than its 16 bytes (a size field for the extra bytes).
    row("format with extra bytes", wave(chunk("fmt ", fmt(1, 1, 22050, 16) + le16(0)) + chunk("data", samples)),
        F::S16LE, 1, 22050, samples);
    // Cut short, or written as a stream of unknown length: up to the file's end,
    // whole frames only.
    row("data cut short", wave(chunk("fmt ", fmt(1, 2, 22050, 16)) + chunk("data", samples.left(10), 4000)),
        F::S16LE, 2, 22050, samples.left(8));
    row("streamed length", wave(chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("data", samples, 0xFFFFFFFF)), F::S16LE,
        1, 22050, samples);
    row("no sound at all", wave(chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("data", {})), F::S16LE, 1, 22050, {});
}

void TestWaveSamples::playable()
{
    QFETCH(QByteArray, file);
    QFETCH(int, format);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(QByteArray, data);

    const std::optional<WaveSamples> wave = ReadWaveSamples(file);
    QVERIFY(wave);
    QCOMPARE(int(wave->format), format);
    QCOMPARE(wave->channels, channels);
    QCOMPARE(wave->rate, rate);
    QCOMPARE(wave->data, data);
    QCOMPARE(wave->data.size() % wave->frameBytes, 0);
}

void TestWaveSamples::leftToQt_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray data = chunk("data", samples);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX") + le32(4) + "WAVE";
    QTest::newRow("not WAVE") << QByteArray("RIFF") + le32(4) + "AVI ";
    QTest::newRow("no format") << wave(data);
    QTest::newRow("data before format") << wave(data + chunk("fmt ", fmt(1, 1, 22050, 16)));
    QTest::newRow("no data") << wave(chunk("fmt ", fmt(1, 1, 22050, 16)));
    QTest::newRow("format chunk short") << wave(chunk("fmt ", fmt(1, 1, 22050, 16).left(14)) + data);
    QTest::newRow("format chunk cut off") << wave(chunk("fmt ", fmt(1, 1, 22050, 16).left(10), 16));
    // Compressed: Qt Multimedia decodes these.
    QTest::newRow("MS ADPCM") << wave(chunk("fmt ", fmt(2, 1, 22050, 4, 256)) + data);
    QTest::newRow("MPEG layer 3") << wave(chunk("fmt ", fmt(0x55, 2, 44100, 0, 1)) + data);
    QTest::newRow("extensible ADPCM") << wave(chunk("fmt ", extensible(2, 1, 22050, 16)) + data);
    QTest::newRow("extensible without its tail") << wave(chunk("fmt ", fmt(0xFFFE, 1, 22050, 16)) + data);
    QTest::newRow("12-bit PCM") << wave(chunk("fmt ", fmt(1, 1, 22050, 12, 2)) + data);
    QTest::newRow("64-bit float") << wave(chunk("fmt ", fmt(3, 1, 22050, 64)) + data);
    // Nonsense a header check alone lets through.
    QTest::newRow("no channels") << wave(chunk("fmt ", fmt(1, 0, 22050, 16, 2)) + data);
    QTest::newRow("33 channels") << wave(chunk("fmt ", fmt(1, 33, 22050, 16)) + data);
    QTest::newRow("rate 0") << wave(chunk("fmt ", fmt(1, 1, 0, 16)) + data);
    QTest::newRow("frame size wrong") << wave(chunk("fmt ", fmt(1, 2, 22050, 16, 3)) + data);
}

void TestWaveSamples::leftToQt()
{
    QFETCH(QByteArray, file);
    QVERIFY(!ReadWaveSamples(file));
}

QTEST_GUILESS_MAIN(TestWaveSamples)
#include "test_wave_samples.moc"
