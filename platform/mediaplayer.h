#pragma once
// TMediaPlayer: plays a WAV file by name. Open checks the file at once (present,
// readable, a RIFF/WAVE file with a format chunk and sound data) and raises
// EMediaError when it cannot be played; Play hands the opened file to the
// application's sound sink and returns at once while the sound plays on.
// The control has no look of its own: the windows that use it keep it hidden.

#include <QWidget>

class TMediaPlayer : public QWidget
{
    Q_OBJECT
public:
    TMediaPlayer(QWidget *parent, int left, int top, int width, int height);

    const QString &FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    //! Closes whatever was open, then opens FileName, found as files::located finds it.
    //! \throws EMediaError when the file is missing, unreadable or not a valid WAV.
    void Open();
    //! Starts the opened sound. \throws EMediaError when nothing is open.
    void Play();
    //! Closes the open file; a sound of it still playing stops.
    void Close();
    //! The file opened last, where it was found, or empty when none is open.
    const QString &Opened() const { return m_opened; }

    //! Why \a fileName cannot be played as a WAV sound; empty when it can.
    static QString waveProblem(const QString &fileName);

private:
    QString m_fileName;
    QString m_opened;
};
