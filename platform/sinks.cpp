#include "sinks.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>

namespace {
void showBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption, const QString &text)
{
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
        if (const auto create = reinterpret_cast<Create>(module.resolve("labworks_create_sound_sink")))
            return std::unique_ptr<SoundSink>(create());
    }
    qWarning("labworks: no sound module (labworks_sound) beside the program; sounds stay silent");
    return {};
}
} // namespace

QtSoundSink::QtSoundSink() = default;

QtSoundSink::~QtSoundSink() = default;

void QtSoundSink::play(const QString &fileName)
{
    if (!m_loadTried) {
        m_loadTried = true;
        m_player = loadSoundModule();
    }
    if (m_player)
        m_player->play(fileName);
}

void QtSoundSink::stop()
{
    if (m_player)
        m_player->stop();
}
