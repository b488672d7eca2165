// The About window on the real program built offscreen: leaving it, the
// greeting in its label, the photograph in its frame.

#include "Unit1.h"
#include "Unit4.h"
#include "testkit.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

//! How many pixels of \a rect in \a image differ from \a colour.
int pixelsOtherThan(const QImage &image, const QRect &rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) != colour;
    return count;
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void leavingReturnsToTheMenu_data();
    void leavingReturnsToTheMenu();
    void greetingNamesTheAuthorInFiveSentences();
    void greetingStaysInsideItsLabel_data();
    void greetingStaysInsideItsLabel();
    void photographFillsItsFrame();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TestAbout::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->start();
}

void TestAbout::cleanup()
{
    m_program.reset();
}

void TestAbout::leavingReturnsToTheMenu_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Назад") << false;
    QTest::newRow("title-bar close") << true;
}

void TestAbout::leavingReturnsToTheMenu()
{
    QFETCH(bool, byCloseBox);
    testkit::click(Form1->Button4);
    QVERIFY(Form4->isVisible());
    QVERIFY(!Form1->isVisible());
    if (byCloseBox)
        QVERIFY(!Form4->close()); // refused: the window hides instead
    else
        testkit::click(Form4->Button2);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    QVERIFY(!m_program->application.Terminated());
    // And the window can be opened again.
    testkit::click(Form1->Button4);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form4});
}

void TestAbout::greetingNamesTheAuthorInFiveSentences()
{
    const QString greeting = Form4->Label1->Caption();
    // The author of the main menu's caption, "Мельничука Остапа".
    QVERIFY(Form1->Caption().contains(u"Мельничука Остапа"_s));
    QVERIFY(greeting.contains(u"Остап Мельничук ("_s));
    QVERIFY2(greeting.size() >= 240 && greeting.size() <= 280, qPrintable(QString::number(greeting.size())));
    static const QRegularExpression sentenceEnd(u"[.!?](\\s|$)"_s);
    QCOMPARE(greeting.count(sentenceEnd), 5);
    // Russian, not Ukrainian: none of the letters only Ukrainian has.
    static const QRegularExpression ukrainian(u"[іїєґІЇЄҐ]"_s);
    QVERIFY(!greeting.contains(ukrainian));
}

void TestAbout::greetingStaysInsideItsLabel_data()
{
    QTest::addColumn<int>("repeat");
    QTest::newRow("the greeting") << 1;
    QTest::newRow("a text three times too long") << 3;
}

void TestAbout::greetingStaysInsideItsLabel()
{
    QFETCH(int, repeat);
    testkit::click(Form1->Button4);
    const QString greeting = Form4->Label1->Caption();
    Form4->Label1->setCaption(QStringList(repeat, greeting).join(u' '));
    QCOMPARE(Form4->Label1->DesignedRect(), QRect(16, 112, 417, 193)); // never sized to its text
    const QImage client = Form4->client()->grab().toImage();
    const QRect label = Form4->Label1->DesignedRect();
    // Around the label only the window's green, up to the button and the photo.
    const QRect below(label.left(), label.bottom() + 1, label.width(), Form4->Button2->y() - label.bottom() - 2);
    const QRect above(label.left(), 0, label.width(), label.top());
    QCOMPARE(pixelsOtherThan(client, below, clGreen), 0);
    QCOMPARE(pixelsOtherThan(client, above, clGreen), 0);
    QVERIFY(pixelsOtherThan(client, label, clGreen) > 0);
    // A text too long for the label reaches its lower edge and is cut there.
    const QRect lastRows(label.left(), label.bottom() - 6, label.width(), 7);
    if (repeat > 1)
        QVERIFY(pixelsOtherThan(client, lastRows, clGreen) > 0);
    else
        QCOMPARE(pixelsOtherThan(client, lastRows, clGreen), 0); // the greeting itself fits
}

void TestAbout::photographFillsItsFrame()
{
    testkit::click(Form1->Button4);
    QCOMPARE(Form4->Image1->geometry(), QRect(440, 32, 481, 361));
    QVERIFY(Form4->Image1->Stretch());
    QCOMPARE(Form4->Image1->Picture().size(), QSize(604, 453));
    // Stretched: the picture covers the whole frame, up to its last row and column.
    const QImage shown = Form4->Image1->grab().toImage();
    QCOMPARE(shown.size(), QSize(481, 361));
    const QImage picture = Form4->Image1->Picture().toImage();
    for (const QPoint &corner : {QPoint(0, 0), QPoint(480, 0), QPoint(0, 360), QPoint(480, 360)}) {
        const QPoint source(corner.x() * 603 / 480, corner.y() * 452 / 360);
        const QColor a = shown.pixelColor(corner), b = picture.pixelColor(source);
        QVERIFY2(std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
                     && std::abs(a.blue() - b.blue()) < 24,
                 qPrintable(u"%1,%2"_s.arg(corner.x()).arg(corner.y())));
    }
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
