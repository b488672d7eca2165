#pragma once
// Where dialogs and sounds go. The program uses the Qt implementations; tests
// install recording ones, so nothing blocks on a modal box and no audio device
// is needed.

#include "sound_sink.h"

#include <QString>

#include <memory>

class QWidget;

class DialogSink
{
public:
    virtual ~DialogSink() = default;
    //! The standard error dialog: stop icon, one OK button. Modal.
    virtual void error(QWidget *owner, const QString &caption, const QString &text) = 0;
    //! The information message dialog with one OK button. Modal.
    virtual void information(QWidget *owner, const QString &caption, const QString &text) = 0;
};

//! Message boxes (QMessageBox::exec: a nested event loop, as a modal dialog has).
class QtDialogSink final : public DialogSink
{
public:
    void error(QWidget *owner, const QString &caption, const QString &text) override;
    void information(QWidget *owner, const QString &caption, const QString &text) override;
};

//! Plays through Qt Multimedia, which lives in a module (labworks_sound) loaded
//! on the first sound only, beside the program or one folder up (the build
//! folder, for tests and benchmarks). Without the module nothing is heard.
//! The module and its player live on a thread of their own, the only one that
//! talks to the sound server: play() and stop() leave a request for it and return
//! at once, so a slow or hung server costs sound, never the windows' time. Only
//! the latest request counts: requests made while the thread is held up replace
//! one another instead of queuing up into a burst of stale sounds.
class QtSoundSink final : public SoundSink
{
public:
    QtSoundSink();
    //! Waits a short while for the thread to end, never longer (see soundThreadEnded).
    ~QtSoundSink() override;
    void play(const QString &fileName) override;
    void stop() override;

    //! Whether the sound thread ended when asked (false while it is held up by
    //! the sound server; then it is left behind and ends with the process).
    bool soundThreadEnded() const { return m_ended; }

private:
    class Thread;
    void request(const QString &fileName);

    std::unique_ptr<Thread> m_thread;
    bool m_ended = true;
};
