#include "application.h"

#include "control.h"

#include "dispatch.h"
#include "fonts.h"
#include "form.h"
#include "sinks.h"
#include "system_fonts.h"
#include "sound_module_sink.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

TApplication *Application = nullptr;

void stopForLackOfResources(const char *what) noexcept
{
    // Written straight to the descriptor: no allocation, no lock another thread may hold.
    const auto say = [](const char *text) { [[maybe_unused]] const auto n = ::write(2, text, std::strlen(text)); };
    say("labworks: ");
    say(what);
    say("; the program stops.\n");
    std::_Exit(EXIT_FAILURE);
}

namespace {
QtMessageHandler earlierHandler = nullptr;

void watchForDeadEnds(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Under a tight memory limit Qt reports a thread it could not make, then waits
    // for that thread (the D-Bus connection's, say) for ever. The sound thread is
    // not waited for: without it the sounds are silent, and the lesson goes on.
    const bool complaint = type == QtWarningMsg || type == QtCriticalMsg;
    if (complaint && message.startsWith(QLatin1String("QThread::start: Thread creation error"))
        && !SoundModuleSink::startingThread()) {
        earlierHandler(type, context, message);
        stopForLackOfResources("cannot start a thread (not enough memory)");
    }
    if (type == QtFatalMsg) {
        earlierHandler(QtCriticalMsg, context, message);
        stopForLackOfResources("Qt cannot go on (see above; not enough memory?)");
    }
    earlierHandler(type, context, message);
}
} // namespace

void stopOnQtDeadEnds()
{
    earlierHandler = qInstallMessageHandler(watchForDeadEnds);
}

TApplication::TApplication()
    : m_title(titleFromFileName(QCoreApplication::applicationFilePath())),
      m_ownDialogs(std::make_unique<QtDialogSink>()),
      m_ownSounds(std::make_unique<SoundModuleSink>(SoundModuleSink::besideProgram()))
{
    m_dialogs = m_ownDialogs.get();
    m_sounds = m_ownSounds.get();
    Application = this;
    fonts::installSubstitutions();
    // Closing a window never ends the program by itself: only the main window's
    // close does, even when it is hidden at that moment.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt's own strings (the dialogs' button texts) in Ukrainian.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Ukrainian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         system_fonts::qtTranslations()))
        QCoreApplication::installTranslator(translator);
}

TApplication::~TApplication()
{
    destroyForms();
    if (Application == this)
        Application = nullptr;
}

QString TApplication::titleFromFileName(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::adoptForm(TForm *form, std::function<void()> clearVariable)
{
    m_forms.push_back(form);
    m_clearVariables.push_back(std::move(clearVariable));
    if (!m_mainForm)
        m_mainForm = form;
    // The design is loaded: pictures and labels go below the windowed controls.
    TGraphicControl::stackGraphicControlsBelow(form->client());
    Q_EMIT formCreated(form);
    if (form->DoCreate())
        Q_EMIT creationHandlerRan(form);
}

int TApplication::Run()
{
    if (m_mainForm && !m_terminated) {
        m_mainForm->Show();
        QApplication::exec();
    }
    destroyForms();
    return 0;
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::destroyForms()
{
    m_activeForm = nullptr;
    // Later windows first: none of them refers to another at destruction.
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
        delete *it;
    // The window variables must not outlive their windows.
    for (const auto &clear : m_clearVariables)
        clear();
    m_forms.clear();
    m_clearVariables.clear();
    m_mainForm = nullptr;
}

void TApplication::ShowException(const QString &message)
{
    QWidget *owner = m_activeForm && m_activeForm->isVisible() ? m_activeForm : nullptr;
    m_dialogs->error(owner, m_title, dispatch::errorDialogText(message));
}

void TApplication::MessageBox(const QString &text)
{
    QWidget *owner = m_activeForm && m_activeForm->isVisible() ? m_activeForm : nullptr;
    m_dialogs->information(owner, m_title, text);
}

void TApplication::setDialogSink(DialogSink *sink)
{
    m_dialogs = sink ? sink : m_ownDialogs.get();
}

void TApplication::setSoundSink(SoundSink *sink)
{
    m_sounds = sink ? sink : m_ownSounds.get();
}

void TApplication::setEndWhenSoundsHang(std::function<void()> end)
{
    m_ownSounds->setEndWhenHung(std::move(end));
}

void TApplication::formActivated(TForm *form)
{
    if (form == m_activeForm)
        return;
    m_activeForm = form;
    form->DoActivate();
}
