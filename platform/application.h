#pragma once
// The application object: owns the program's windows, creates them in order and
// runs each creation handler, runs the event loop, and shows errors that escape a
// handler in the standard error dialog.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TForm;
class DialogSink;
class SoundSink;
class SoundModuleSink;

class TApplication : public QObject
{
    Q_OBJECT
public:
    //! Needs a QApplication to exist. Sets the title from the program file's name,
    //! installs the font substitutions, the message boxes and the sound module
    //! beside the program (loaded on the first sound).
    TApplication();
    ~TApplication() override;

    //! The program file's name without folder and extension (cut at its first full
    //! stop), every letter after the first in lower case.
    static QString titleFromFileName(const QString &path);
    const QString &Title() const { return m_title; }

    //! Makes the window, sets its variable, then runs its creation handler
    //! (guarded). The first window created becomes the main window.
    template <typename T>
    void CreateForm(T *&variable)
    {
        variable = new T();
        adoptForm(variable, [&variable] { variable = nullptr; });
    }

    //! Shows the main window and runs the loop until Terminate(); destroys the
    //! windows afterwards. \returns 0, the only exit code of the program.
    int Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    TForm *MainForm() const { return m_mainForm; }
    //! The last of the program's windows to become active, or null.
    TForm *ActiveForm() const { return m_activeForm; }
    const std::vector<TForm *> &Forms() const { return m_forms; }

    //! Shows \a message in the standard error dialog.
    void ShowException(const QString &message);
    //! The information message dialog (caption = the title).
    void MessageBox(const QString &text);

    DialogSink &dialogs() const { return *m_dialogs; }
    SoundSink &sounds() const { return *m_sounds; }
    //! Replaces the sinks (tests); the application does not own them.
    void setDialogSink(DialogSink *sink);
    void setSoundSink(SoundSink *sink);

    //! What ends the process when, as the application object goes, a hung sound
    //! server still holds up the thread that plays the program's own sounds after
    //! a second: only ending the process at once ends it (the sound libraries' own
    //! clean-up would wait on, or abort over, what the stuck thread holds). \a end
    //! should call SoundModuleSink::endProcess() with the program's exit code;
    //! without it (or if it returns) the process ends with exit code 1.
    void setEndWhenSoundsHang(std::function<void()> end);

    //! Called whenever one of the program's windows becomes active; fires its
    //! activation handler only when the active window really changes.
    void formActivated(TForm *form);

    //! Destroys every window (also done by Run and the destructor).
    void destroyForms();

Q_SIGNALS:
    //! A window object exists and its design is loaded; its creation handler is next.
    void formCreated(TForm *form);
    //! A window's creation handler has run (to its end or to an error).
    void creationHandlerRan(TForm *form);

private:
    void adoptForm(TForm *form, std::function<void()> clearVariable);

    QString m_title;
    std::vector<TForm *> m_forms;
    std::vector<std::function<void()>> m_clearVariables;
    TForm *m_mainForm = nullptr;
    TForm *m_activeForm = nullptr;
    bool m_terminated = false;
    std::unique_ptr<DialogSink> m_ownDialogs;
    std::unique_ptr<SoundModuleSink> m_ownSounds;
    DialogSink *m_dialogs = nullptr;
    SoundSink *m_sounds = nullptr;
};

//! The one application object, as the window modules know it.
extern TApplication *Application;

//! Ends the program at once, with "labworks: " and \a what on standard error and
//! exit code 1: for what the program cannot run without (memory, a thread).
//! Nothing is cleaned up, since the same shortage would stop a clean-up half-way.
//! Safe from any thread.
[[noreturn]] void stopForLackOfResources(const char *what) noexcept;

//! Makes Qt's own dead ends end the program as stopForLackOfResources does: a
//! thread Qt cannot start (a thread waiting for it would wait for ever; not the
//! sound thread, which nothing waits for) and Qt's
//! fatal errors (a platform or multimedia plugin that cannot be loaded, which
//! would abort). Every other message goes where it went before. Call before the
//! QApplication is made.
void stopOnQtDeadEnds();
