#include "testkit.h"

#include "form.h"
#include "startup.h"

#include <QTest>

TestProgram::TestProgram()
{
    application.setDialogSink(&dialogs);
    application.setSoundSink(&sounds);
    CreateForms(application);
}

TestProgram::~TestProgram()
{
    application.destroyForms();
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
} // namespace testkit
