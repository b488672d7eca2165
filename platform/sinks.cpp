#include "sinks.h"

#include "accessible.h"
#include "application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QMessageBox>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace {
void showBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // What the handler that opens the box announced is said before the box is:
    // a screen reader reads a box as it opens, and that would cut it off.
    accessibility::sayPending();
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    // OK is the default button: Enter closes the box, as Space and Escape do.
    box.exec();
    // The keyboard goes back to the window the box came from, as on the platform
    // the labs were written for; without a window manager nothing else gives it back.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
} // namespace

void QtDialogSink::error(QWidget *owner, const QString &caption, const QString &text)
{
    showBox(owner, QMessageBox::Critical, caption, text);
}

void QtDialogSink::information(QWidget *owner, const QString &caption, const QString &text)
{
    showBox(owner, QMessageBox::Information, caption, text);
}

namespace {
std::unique_ptr<SoundSink> loadSoundModule()
{
    using Create = SoundSink *(*)();
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString &folder : {here, QString(here + QStringLiteral("/.."))}) {
        // Loaded for good: the player it makes lives until the program ends.
        QLibrary module(folder + QStringLiteral("/labworks_sound"));
        if (const auto create = reinterpret_cast<Create>(module.resolve("labworks_create_sound_sink"))) {
            try {
                return std::unique_ptr<SoundSink>(create());
            } catch (const std::bad_alloc &) {
                stopForLackOfResources("not enough memory to start the sound player");
            }
        }
        // A module that is there but cannot be mapped for want of address space
        // is a shortage, not an absent module.
        if (module.errorString().contains(QLatin1String("failed to map segment"))
            || module.errorString().contains(QLatin1String("Cannot allocate memory")))
            stopForLackOfResources("not enough memory to load the sound module (labworks_sound)");
    }
    qWarning("labworks: no sound module (labworks_sound) beside the program; sounds stay silent");
    return {};
}

//! How long the program's end waits for the sound thread to let go of the server.
constexpr unsigned long EndWaitMs = 1000;
} // namespace

class QtSoundSink::Thread final : public QThread
{
public:
    Thread()
    {
        setObjectName(QStringLiteral("labworks sound"));
        m_receiver.moveToThread(this);
    }

    //! Leaves the latest request (an empty name stops the sound); never waits on
    //! the thread beyond taking the request's lock, which the thread holds only
    //! to swap one request for another.
    void post(const QString &fileName)
    {
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            wake = !m_pending.has_value();
            m_pending = fileName;
        }
        if (wake)
            QMetaObject::invokeMethod(&m_receiver, [this] { serve(); }, Qt::QueuedConnection);
    }

protected:
    void run() override
    {
        exec();
        // The player goes where it was made, on this thread.
        m_player.reset();
    }

private:
    void serve()
    {
        if (!m_loadTried) {
            m_loadTried = true;
            m_player = loadSoundModule();
        }
        QString fileName;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_pending)
                return;
            fileName = std::move(*m_pending);
            m_pending.reset();
        }
        if (!m_player)
            return;
        if (fileName.isEmpty())
            m_player->stop();
        else
            m_player->play(fileName);
    }

    // Lives on the thread: what is posted to it runs there.
    QObject m_receiver;
    std::mutex m_mutex;
    std::optional<QString> m_pending;
    // Touched on the thread only.
    std::unique_ptr<SoundSink> m_player;
    bool m_loadTried = false;
};

QtSoundSink::QtSoundSink() = default;

QtSoundSink::~QtSoundSink()
{
    if (!m_thread)
        return;
    m_thread->quit();
    m_ended = m_thread->wait(QDeadlineTimer(EndWaitMs));
    if (!m_ended) {
        // Held up by a hung sound server: the program does not wait for it. Nor
        // can it tidy up after it: the sound libraries' own clean-up at exit waits
        // on, or aborts over, what the stuck thread holds. The windows are gone
        // and nothing is kept, so the process ends here, as it would have ended.
        qWarning("labworks: the sound player does not stop (a hung sound server?); the program ends without it");
        static_cast<void>(m_thread.release());
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    }
}

void QtSoundSink::request(const QString &fileName)
{
    if (!m_thread) {
        m_thread = std::make_unique<Thread>();
        m_thread->start();
        // A thread that could not be made reports itself not running at once.
        if (!m_thread->isRunning())
            stopForLackOfResources("cannot start the sound thread (not enough memory)");
        m_ended = false;
    }
    m_thread->post(fileName);
}

void QtSoundSink::play(const QString &fileName)
{
    request(fileName);
}

void QtSoundSink::stop()
{
    // Nothing can play before the first sound has started the thread.
    if (m_thread)
        request(QString());
}
