#pragma once
// Test fixtures shared by the window tests: sinks that record instead of blocking
// or playing, and a whole program (the seven windows) built offscreen.

#include "application.h"
#include "sinks.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct RecordedDialog {
    enum Kind { Error, Information } kind;
    QString caption;
    QString text;
};

class RecordingDialogSink final : public DialogSink
{
public:
    void error(QWidget *, const QString &caption, const QString &text) override
    {
        dialogs.push_back({RecordedDialog::Error, caption, text});
    }
    void information(QWidget *, const QString &caption, const QString &text) override
    {
        dialogs.push_back({RecordedDialog::Information, caption, text});
    }
    std::vector<RecordedDialog> dialogs;
};

class RecordingSoundSink final : public SoundSink
{
public:
    void play(const QString &fileName) override
    {
        played.append(fileName);
        playing = true;
    }
    void stop() override { playing = false; }
    QStringList played;
    //! A sound was started and has not been stopped since.
    bool playing = false;
};

//! The program as start-up builds it, with recording sinks. One at a time.
class TestProgram
{
public:
    //! Creates the seven windows (creation handlers run), nothing shown yet. The
    //! program's own files lie in \a ownFiles; by default in an empty folder, so
    //! that the run-time files are found in the working folder alone.
    explicit TestProgram(const QString &ownFiles = QString());
    ~TestProgram();

    //! Shows the main window, as the start of the loop does.
    void start();
    //! Every one of the seven windows that is visible now.
    QList<TForm *> visibleForms() const;

    QTemporaryDir noFiles;
    TApplication application;
    RecordingDialogSink dialogs;
    RecordingSoundSink sounds;
};

namespace testkit {
//! Clicks a widget's centre with the left mouse button, as a user would.
void click(QWidget *widget);
//! Drags with the left mouse button on \a widget from \a from to \a to (widget
//! coordinates): a press, four moves in even steps, the release. The events take
//! the window system's path, as QTEST_QPA_MOUSE_HANDLING sends them: the topmost
//! control under the pointer takes the press and keeps the mouse until release.
void drag(QWidget *widget, QPoint from, QPoint to);
} // namespace testkit
