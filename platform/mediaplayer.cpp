#include "mediaplayer.h"

#include "application.h"
#include "control.h"
#include "errors.h"
#include "sinks.h"
#include "wave_header.h"

#include <QFile>
#include <QFileInfo>

TMediaPlayer::TMediaPlayer(QWidget *parent, int left, int top, int width, int height)
    : QWidget(parent)
{
    controls::place(this, left, top, width, height);
}

namespace {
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

    return IsPlayableWave(file) ? QString() : notWave;
}

void TMediaPlayer::Close()
{
    // Whatever plays stops with it, also when the next file then fails to open:
    // an error must not be shown over the sound before it.
    if (!m_opened.isEmpty() && Application)
        Application->sounds().stop();
    m_opened.clear();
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
