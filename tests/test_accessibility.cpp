// What a screen reader finds in the seven windows: every control that Tab can
// reach has a name (a caption, or the label or button beside it), the pictures
// are graphics with a name and a description, the gauge is a progress bar.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "testkit.h"

#include <QAccessible>
#include <QTest>

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_program = std::make_unique<TestProgram>(); }
    void cleanup() { m_program.reset(); }

    void everyFocusableControlHasAName();
    void namesOfControls();
    void picturesAreDescribedGraphics();
    void gaugeIsAProgressBar();

private:
    static QString nameOf(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(QAccessible::Name) : QString();
    }
    std::unique_ptr<TestProgram> m_program;
};

void TestAccessibility::everyFocusableControlHasAName()
{
    QStringList unnamed;
    int focusable = 0;
    for (TForm *form : m_program->application.Forms()) {
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // A widget that hands its focus to another (a spin box's line edit)
            // is reached as that one.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            ++focusable;
            if (nameOf(w).trimmed().isEmpty())
                unnamed << QStringLiteral("%1: %2 %3 at (%4, %5)")
                               .arg(form->Caption(), QString::fromLatin1(w->metaObject()->className()),
                                    w->objectName())
                               .arg(w->x())
                               .arg(w->y());
        }
    }
    QVERIFY(focusable > 30); // the walk did reach the windows' controls
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
}

void TestAccessibility::namesOfControls()
{
    const struct {
        QWidget *control;
        QString name;
    } expected[] = {
        {Form1->Button1, QStringLiteral("Застосування операцій на множинах")},
        {Form2->Memo1, QStringLiteral("Результат")},
        {Form2->Memo2, QStringLiteral("Завдання")},
        {Form2->Memo3, QStringLiteral("Гурток з інформатики (1 множина)")},
        {Form2->Memo6, QStringLiteral("Гурток з хімії (4 множина)")},
        {Form5->StringGrid1, QStringLiteral("Матриця зв'язків маршруту")},
        {Form5->Edit1, QStringLiteral("Точка початку")},
        {Form5->Edit2, QStringLiteral("Точка кінця")},
        {Form6->SpinEdit1, QStringLiteral("Тривалість такту")},
        {Form6->BitBtn1, QStringLiteral("Готово")},
        {Form6->BitBtn2, QStringLiteral("Пуск")},
        {Form7->Edit1, QStringLiteral("Всього документів")},
        {Form7->Edit2, QStringLiteral("Скільки потрібно вибрати документів")},
        {Form7->Memo1, QStringLiteral("Відповідь")},
    };
    for (const auto &e : expected)
        QCOMPARE(nameOf(e.control), e.name);
    // A box's name does not follow what the pupil types into it.
    QTest::keyClicks(Form5->Edit1, QStringLiteral("3"));
    QCOMPARE(nameOf(Form5->Edit1), QStringLiteral("Точка початку"));
}

void TestAccessibility::picturesAreDescribedGraphics()
{
    int pictures = 0;
    for (TForm *form : m_program->application.Forms()) {
        for (TImage *image : form->findChildren<TImage *>()) {
            ++pictures;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(image);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Graphic);
            const QString where = form->Caption();
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(where));
            QVERIFY2(!iface->text(QAccessible::Description).isEmpty(), qPrintable(where));
        }
    }
    QCOMPARE(pictures, 1 + 1 + 3 + 1 + 2 + 4 + 2);
    QCOMPARE(nameOf(Form3->Image2), QStringLiteral("Логічна схема"));
    QCOMPARE(nameOf(Form7->Image2), QStringLiteral("Формула"));
}

void TestAccessibility::gaugeIsAProgressBar()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Form6->Gauge1);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ProgressBar);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Залишок часу"));
    Form6->Gauge1->setRange(0, 200);
    Form6->Gauge1->setProgress(50);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("25%"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
