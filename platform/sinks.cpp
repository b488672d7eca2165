#include "sinks.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QUrl>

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

struct QtSoundSink::Player {
    QMediaPlayer player;
    QAudioOutput output;
    Player() { player.setAudioOutput(&output); }
};

QtSoundSink::QtSoundSink() = default;

QtSoundSink::~QtSoundSink()
{
    delete m_player;
}

void QtSoundSink::play(const QString &fileName)
{
    if (!m_player)
        m_player = new Player;
    // A new sound cuts the one still playing, as a single media player does.
    m_player->player.stop();
    m_player->player.setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    m_player->player.play();
}

void QtSoundSink::stop()
{
    if (m_player)
        m_player->player.stop();
}
