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
class QtSoundSink final : public SoundSink
{
public:
    QtSoundSink();
    ~QtSoundSink() override;
    void play(const QString &fileName) override;
    void stop() override;

private:
    std::unique_ptr<SoundSink> m_player;
    bool m_loadTried = false;
};
