#include "sound_module_sink.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>

#include <unistd.h>

namespace {
thread_local bool starting = false;

//! The module's player, or nothing (with a warning) when the module cannot be
//! loaded or cannot make its player: then the sounds stay silent.
std::unique_ptr<SoundSink> loadSoundModule(const QString &path)
{
    using Create = SoundSink *(*)();
    // Loaded for good: the player it makes lives until the program ends.
    QLibrary module(path);
    const auto create = reinterpret_cast<Create>(module.resolve("labworks_create_sound_sink"));
    if (!create) {
        qWarning("labworks: the sound module cannot be loaded (%s); sounds stay silent",
                 qPrintable(module.errorString()));
        return {};
    }
    try {
        return std::unique_ptr<SoundSink>(create());
    } catch (const std::bad_alloc &) {
        qWarning("labworks: not enough memory to start the sound player; sounds stay silent");
        return {};
    }
}

//! How long the destructor waits for a thread that nobody ended.
constexpr int DestructorWaitMs = 1000;
} // namespace

class SoundModuleSink::Thread final : public QThread
{
public:
    explicit Thread(QString modulePath)
        : m_modulePath(std::move(modulePath))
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
            m_player = loadSoundModule(m_modulePath);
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

    // Set before the thread starts, read on it.
    const QString m_modulePath;
    // Lives on the thread: what is posted to it runs there.
    QObject m_receiver;
    std::mutex m_mutex;
    std::optional<QString> m_pending;
    // Touched on the thread only.
    std::unique_ptr<SoundSink> m_player;
    bool m_loadTried = false;
};

SoundModuleSink::SoundModuleSink(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

SoundModuleSink::~SoundModuleSink()
{
    if (end(QDeadlineTimer(DestructorWaitMs)))
        return;
    if (m_endWhenHung)
        m_endWhenHung();
    endProcess(EXIT_FAILURE);
}

void SoundModuleSink::setEndWhenHung(std::function<void()> end)
{
    m_endWhenHung = std::move(end);
}

void SoundModuleSink::endProcess(int exitCode) noexcept
{
    // Not through Qt's message handler, whose fatal path speaks of memory; written
    // straight to the descriptor, past any lock the hung thread may hold.
    std::fflush(nullptr);
    static constexpr char message[] =
        "labworks: the sound thread does not end (a hung sound server?); the program ends without it.\n";
    [[maybe_unused]] const auto n = ::write(2, message, std::strlen(message));
    std::_Exit(exitCode);
}

QString SoundModuleSink::besideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/labworks_sound");
}

bool SoundModuleSink::end(QDeadlineTimer deadline)
{
    if (!m_thread)
        return true;
    m_thread->quit();
    if (!m_thread->wait(deadline))
        return false;
    m_thread.reset();
    return true;
}

bool SoundModuleSink::startingThread()
{
    return starting;
}

void SoundModuleSink::request(const QString &fileName)
{
    if (m_silent)
        return;
    if (!m_thread) {
        auto thread = std::make_unique<Thread>(m_modulePath);
        starting = true;
        thread->start();
        starting = false;
        // A thread that could not be made reports itself not running at once.
        if (!thread->isRunning()) {
            qWarning("labworks: the sound thread cannot start (not enough memory?); sounds stay silent");
            m_silent = true;
            return;
        }
        m_thread = std::move(thread);
    }
    m_thread->post(fileName);
}

void SoundModuleSink::play(const QString &fileName)
{
    request(fileName);
}

void SoundModuleSink::stop()
{
    // Nothing can play before the first sound has started the thread.
    if (m_thread)
        request(QString());
}
