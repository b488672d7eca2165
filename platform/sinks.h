#pragma once
// Where dialogs and sounds go. The program uses the Qt implementations; tests
// install recording ones, so nothing blocks on a modal box and no audio device
// is needed.

#include <QString>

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

class SoundSink
{
public:
    virtual ~SoundSink() = default;
    //! Starts playing a WAV file already checked by the caller; returns at once.
    virtual void play(const QString &fileName) = 0;
    //! Stops the sound still playing, if any.
    virtual void stop() {}
};

//! Message boxes (QMessageBox::exec: a nested event loop, as a modal dialog has).
class QtDialogSink final : public DialogSink
{
public:
    void error(QWidget *owner, const QString &caption, const QString &text) override;
    void information(QWidget *owner, const QString &caption, const QString &text) override;
};

//! Plays through Qt Multimedia; the player is made on the first sound only.
class QtSoundSink final : public SoundSink
{
public:
    QtSoundSink();
    ~QtSoundSink() override;
    void play(const QString &fileName) override;
    void stop() override;

private:
    struct Player;
    Player *m_player = nullptr;
};
