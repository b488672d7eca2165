/*
 * Builds the whole program for a window test and drives it with mouse events. Construction sets
 * the files folder and the recording sinks before any form exists. Destruction removes the forms,
 * then resets the folder.
 */
#include "testkit.h"

#include "form.h"
#include "plain_file.h"
#include "startup.h"

#include <QTest>
#include <QWindow>

TestProgram::TestProgram(const QString &ownFiles)
{
    files::setOwnFolder(ownFiles.isEmpty() ? noFiles.path() : ownFiles);
    application.setDialogSink(&dialogs);
    application.setSoundSink(&sounds);
    CreateForms(application);
}

TestProgram::~TestProgram()
{
    // The sinks are declared after the application and so die before it; the forms go here, while
    // both still exist.
    application.destroyForms();
    files::setOwnFolder(QString());
}

void TestProgram::start()
{
    application.MainForm()->Show();
}

QList<TForm *> TestProgram::visibleForms() const
{
    QList<TForm *> visible;
    for (TForm *form : application.Forms())
        if (form->isVisible())
            visible.append(form);
    return visible;
}

namespace testkit {
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void drag(QWidget *widget, QPoint from, QPoint to)
{
    QWindow *window = widget->window()->windowHandle();
    QVERIFY(window);
    // QPoint(0, 0) counts as null and stands for the widget's centre, not its top-left corner.
    const auto inWindow = [widget, window](QPoint pos) {
        return window->mapFromGlobal(widget->mapToGlobal(pos.isNull() ? widget->rect().center() : pos));
    };
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(from));
    // From (10, 10) to (50, 10) the moves land at x = 20, 30, 40 and 50.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, inWindow(from + (to - from) * step / 4));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(to));
}
} // namespace testkit
