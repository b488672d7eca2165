#pragma once
// Where dialogs and sounds go. The program uses message boxes and the sound
// module (sound_module_sink.h); tests install recording sinks, so that nothing
// blocks on a modal box and no audio device is needed.

#include "sound_sink.h"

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

//! Message boxes (QMessageBox::exec: a nested event loop, as a modal dialog has).
class QtDialogSink final : public DialogSink
{
public:
    void error(QWidget *owner, const QString &caption, const QString &text) override;
    void information(QWidget *owner, const QString &caption, const QString &text) override;
};
