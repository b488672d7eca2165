#include "mediaplayer.h"

#include "application.h"
#include "control.h"
#include "errors.h"
#include "sinks.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

TMediaPlayer::TMediaPlayer(QWidget *parent, int left, int top, int width, int height)
    : QWidget(parent)
{
    controls::place(this, left, top, width, height);
}

namespace {
struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

bool readChunkHeader(QFile &file, ChunkHeader &chunk)
{
    const QByteArray bytes = file.read(8);
    if (bytes.size() != 8)
        return false;
    chunk.id = bytes.left(4);
    chunk.size = qFromLittleEndian<quint32>(bytes.constData() + 4);
    return true;
}

QString quoted(const QString &fileName)
{
    return u'"' + fileName + u'"';
}
} // namespace

QString TMediaPlayer::waveProblem(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return QStringLiteral("Файл %1 не знайдено").arg(quoted(fileName));
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Не вдається прочитати файл %1").arg(quoted(fileName));
    const QString notWave = QStringLiteral("Файл %1 не є звуком WAV").arg(quoted(fileName));

    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return notWave;
    bool haveFormat = false;
    quint16 blockAlign = 0;
    ChunkHeader chunk;
    // Walk the chunks up to the sound data; the format must come before it.
    while (readChunkHeader(file, chunk)) {
        if (chunk.id == "fmt ") {
            if (chunk.size < 16)
                return notWave;
            const QByteArray fmt = file.read(16);
            if (fmt.size() != 16)
                return notWave;
            const auto channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            const auto rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
            blockAlign = qFromLittleEndian<quint16>(fmt.constData() + 12);
            const auto bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            if (channels == 0 || rate == 0 || blockAlign == 0 || bits == 0)
                return notWave;
            haveFormat = true;
            // Skip an extended format's tail (and the pad byte of an odd size).
            if (!file.seek(file.pos() - 16 + qint64(chunk.size) + (chunk.size & 1)))
                return notWave;
        } else if (chunk.id == "data") {
            // At least one whole sample frame must be there to be played.
            const qint64 present = std::min<qint64>(chunk.size, file.size() - file.pos());
            if (!haveFormat || present < blockAlign)
                return notWave;
            return {};
        } else if (!file.seek(file.pos() + qint64(chunk.size) + (chunk.size & 1))) {
            return notWave;
        }
    }
    return notWave;
}

void TMediaPlayer::Open()
{
    Close();
    const QString problem = waveProblem(m_fileName);
    if (!problem.isEmpty())
        throw EMediaError(problem);
    m_opened = m_fileName;
}

void TMediaPlayer::Play()
{
    if (m_opened.isEmpty())
        throw EMediaError(QStringLiteral("Звук не відкрито"));
    if (Application)
        Application->sounds().play(m_opened);
}
