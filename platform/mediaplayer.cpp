/*
 * Checks a wave file when it is opened and passes its path to the application's sounds when it is
 * played. The path in m_opened is the whole state: Open sets it, Close clears it, and Play needs
 * it. Setting a new file name changes nothing until the next Open.
 */
#include "mediaplayer.h"

#include "application.h"
#include "control.h"
#include "errors.h"
#include "plain_file.h"
#include "sinks.h"
#include "wave_header.h"

#include <QFile>

TMediaPlayer::TMediaPlayer(QWidget *parent, int left, int top, int width, int height)
    : QWidget(parent)
{
    controls::place(this, left, top, width, height);
}

// Takes the name as given; Open resolves it first. The checks run from plain file to readable to
// wave, so the first failure picks the message.
QString TMediaPlayer::waveProblem(const QString &fileName)
{
    const QString unreadable = QStringLiteral("Не вдається прочитати файл %1").arg(files::quoted(fileName));
    if (const QString problem = files::plainFileProblem(fileName, unreadable); !problem.isEmpty())
        return problem;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable;
    if (!IsPlayableWave(file))
        return QStringLiteral("Файл %1 не є звуком WAV").arg(files::quoted(fileName));
    return QString();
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
    const QString path = files::located(m_fileName);
    const QString problem = waveProblem(path);
    if (!problem.isEmpty())
        throw EMediaError(problem);
    // Reached only after the check passes, so a failed Open leaves nothing open.
    m_opened = path;
}

void TMediaPlayer::Play()
{
    if (m_opened.isEmpty())
        throw EMediaError(QStringLiteral("Звук не відкрито"));
    if (Application)
        Application->sounds().play(m_opened);
}
