#pragma once
// The program's own sounds: the sound module (labworks_sound, built and installed
// beside the program), loaded on the first sound and played on a thread of its own
// (sound_module_sink.cpp, on the desktop systems). On the web the page's Web Audio
// is the module: it plays without a thread of ours (os/web/sound_module_sink.cpp).

#include "sound_sink.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>

//! Plays through the sound module, which is loaded on the first sound only: it
//! links the sound server's library and Qt Multimedia, which a run without sound
//! never loads. The module and its player live on a thread of their own, the only
//! one that talks to the sound server: play() and stop() leave a request for it
//! and return at once, so a slow or hung server costs sound, never the windows'
//! time. Only the latest request counts: requests made while the thread is held up
//! replace one another instead of queuing up into a burst of stale sounds. A module
//! that is missing or cannot be loaded (for want of memory, say), and a thread that
//! cannot start, cost the sounds and nothing else.
class SoundModuleSink final : public SoundSink
{
public:
    //! Plays through the module in the file \a modulePath (its suffix may be left out).
    explicit SoundModuleSink(QString modulePath);
    //! Ends the sound thread as end() does. A thread still held up after a second
    //! (a hung sound server) can be neither destroyed nor left to the sound
    //! libraries' clean-up, so the process ends there: as the program chose with
    //! setEndWhenHung(), or else by endProcess(EXIT_FAILURE).
    ~SoundModuleSink() override;
    SoundModuleSink(const SoundModuleSink &) = delete;
    SoundModuleSink &operator=(const SoundModuleSink &) = delete;

    //! The module's file beside the program, where it is built and installed.
    static QString besideProgram();

    void play(const QString &fileName) override;
    void stop() override;

    //! Asks the sound thread to end and waits for it until \a deadline.
    //! \returns whether it has ended (or never started); false while a hung sound
    //! server holds it up: it is then left running.
    bool end(QDeadlineTimer deadline);

    //! What the destructor calls when the sound thread is held up: it should end
    //! the process (endProcess() with the program's exit code); if it returns,
    //! the destructor ends the process by endProcess(EXIT_FAILURE).
    void setEndWhenHung(std::function<void()> end);

    //! Ends the process at once with \a exitCode, saying on standard error that
    //! the sound thread does not end; standard streams are flushed first, nothing
    //! else is cleaned up (the clean-up would wait on what the thread holds).
    [[noreturn]] static void endProcess(int exitCode) noexcept;

    //! Whether the calling thread is starting a sound thread at this moment (so
    //! that a thread that cannot start is told from the threads Qt waits for).
    static bool startingThread();

private:
    class Thread;
    void request(const QString &fileName);

    QString m_modulePath;
    std::unique_ptr<Thread> m_thread;
    std::function<void()> m_endWhenHung;
    //! No sound thread could be started: every sound is silent.
    bool m_silent = false;
};
