// The program at a scale factor of 2, as on a 4K screen at 200 %: the windows
// keep their design layout in device-independent pixels and show the pictures
// drawn at twice the resolution, pixel for pixel.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "asset_registry.h"
#include "circuit_layout.h"
#include "circuit_view.h"
#include "hidpi.h"
#include "image_store.h"
#include "testkit.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

class TestHiDpi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_program = std::make_unique<TestProgram>(); }
    void cleanup() { m_program.reset(); }

    void screenIsDoubleDensity();
    void layoutStaysInDesignPixels();
    void picturesAreDoubleResolution();
    void glyphsAreDoubleResolution();
    void pictureIsShownPixelForPixel();
    void navigationDecodesNothing();
    void doubledPicturesMatchTheirPlainOnes_data();
    void doubledPicturesMatchTheirPlainOnes();
    void circuitInputsRedrawTheSharpPictures();
    void routeDrawingIsDrawnAtTwiceTheResolution();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TestHiDpi::screenIsDoubleDensity()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHiDpi::layoutStaysInDesignPixels()
{
    m_program->start();
    QCOMPARE(Form1->ClientWidth(), 857);
    QCOMPARE(Form1->ClientHeight(), 439);
    QCOMPARE(Form1->Button1->geometry(), QRect(440, 8, 401, 33));
    QCOMPARE(Form1->Button2->geometry(), QRect(688, 392, 153, 41));
    QCOMPARE(Form5->Edit1->geometry(), QRect(272, 336, 25, 31));
    QCOMPARE(Form5->StringGrid1->geometry(), QRect(112, 176, 153, 137));
    QCOMPARE(Form6->BitBtn1->geometry(), QRect(40, 488, 161, 49));
    QCOMPARE(Form7->Image2->geometry(), QRect(336, 392, 177, 49));
    // A grab of the menu is twice the design size in device pixels.
    const QPixmap shot = Form1->client()->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(2 * 857, 2 * 439));
}

void TestHiDpi::picturesAreDoubleResolution()
{
    const struct {
        TImage *image;
        QSize design;
    } pictures[] = {
        {Form1->Image1, {857, 441}},  {Form3->Image1, {647, 533}}, {Form3->Image2, {961, 526}},
        {Form3->Image3, {755, 364}},  {Form5->Image1, {1241, 697}}, {Form5->Image2, {227, 120}},
        {Form7->Image1, {630, 421}},  {Form7->Image2, {158, 46}},
    };
    for (const auto &p : pictures) {
        QCOMPARE(p.image->Picture().devicePixelRatio(), 2.0);
        QCOMPARE(p.image->Picture().size(), 2 * p.design);
        QCOMPARE(p.image->Picture().deviceIndependentSize().toSize(), p.design);
    }
}

void TestHiDpi::glyphsAreDoubleResolution()
{
    TBitBtn *button = Form6->BitBtn1;
    QCOMPARE(button->Glyph().devicePixelRatio(), 2.0);
    QCOMPARE(button->Glyph().size(), QSize(106, 120));
    // Laid out at its design size, beside the caption.
    const TBitBtn::Layout layout = button->layout();
    QCOMPARE(layout.glyph.size(), QSize(53, 60));
    QVERIFY(layout.glyph.right() < layout.caption.left());
    // Greyed when disabled, still at its design size.
    button->setEnabled(false);
    const QImage shot = button->grab().toImage();
    QCOMPARE(shot.size(), QSize(2 * 161, 2 * 49));
}

void TestHiDpi::pictureIsShownPixelForPixel()
{
    // The formula is drawn unscaled: on screen its device pixels are those of its
    // drawing at twice the resolution, bit for bit, not the plain picture enlarged.
    Form7->Image2->show();
    const QImage shown = Form7->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto drawn = assets::scalableRegistry().find(u"formula.png"_s);
    QVERIFY(drawn != assets::scalableRegistry().end());
    QImage sharp = drawn->second(2.0).convertToFormat(QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2.0);
    QCOMPARE(shown.copy(QRect(QPoint(0, 0), sharp.size())), sharp);
}

void TestHiDpi::navigationDecodesNothing()
{
    // Once start-up has settled, every window finds its pictures ready: visiting
    // each window, and each of the circuit viewer's pictures, decodes nothing.
    m_program->start();
    QTRY_VERIFY_WITH_TIMEOUT(!TImage::preparingDoubled(), 30000);
    const int unpacked = image_store::unpackedCount();
    const struct {
        TButton *open;
        TForm *form;
        TButton *back;
        std::vector<TButton *> inside;
    } visits[] = {
        {Form1->Button1, Form2, Form2->Button1, {}},
        {Form1->Button3, Form3, Form3->Button4, {Form3->Button1, Form3->Button2, Form3->Button3}},
        {Form1->Button4, Form4, Form4->Button2, {}},
        {Form1->Button6, Form5, Form5->Button1, {}},
        {Form1->Button7, Form7, Form7->Button1, {Form7->Button3, Form7->Button4}},
    };
    for (const auto &visit : visits) {
        testkit::click(visit.open);
        QVERIFY(visit.form->isVisible());
        for (TButton *button : visit.inside)
            testkit::click(button);
        // Painted, with whatever pictures it shows now.
        visit.form->grab();
        for (TImage *image : visit.form->findChildren<TImage *>())
            if (image->isVisible() && !image->Picture().isNull())
                QCOMPARE(image->Picture().devicePixelRatio(), 2.0);
        QCOMPARE(image_store::unpackedCount(), unpacked);
        testkit::click(visit.back);
        QVERIFY(Form1->isVisible());
    }
}

void TestHiDpi::doubledPicturesMatchTheirPlainOnes_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"menu_background", "sets_background", "route_background", "route_drawing", "car_photo",
                             "formula", "author_photo", "truth_table", "logic_diagram", "simulation_plot",
                             "glyph_up", "glyph_down", "glyph_right"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHiDpi::doubledPicturesMatchTheirPlainOnes()
{
    // Same drawing at twice the detail: halved again, it is close to the plain
    // picture everywhere (a part drawn at the wrong place or scale would not be),
    // and it is no mere enlargement of it.
    QFETCH(QString, name);
    const QImage plain =
        hidpi::loadImage(u":/pictures/%1.png"_s.arg(name), 1.0).convertToFormat(QImage::Format_RGB32);
    const QImage sharp =
        hidpi::loadImage(u":/pictures/%1.png"_s.arg(name), 2.0).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!plain.isNull());
    QCOMPARE(sharp.size(), 2 * plain.size());
    const QImage halved = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage enlarged = plain.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    double difference = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb a = plain.pixel(x, y), b = halved.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    difference /= 3.0 * plain.width() * plain.height();
    QVERIFY2(difference < 12, qPrintable(u"mean difference %1"_s.arg(difference)));
    QVERIFY(sharp != enlarged);
}

void TestHiDpi::circuitInputsRedrawTheSharpPictures()
{
    // The inputs set on the diagram rewrite its level boxes in the picture drawn
    // at twice the resolution, and nothing else; back at 000 it is that drawing.
    m_program->start();
    testkit::click(Form1->Button3);
    testkit::click(Form3->Button2);
    Form3->grab();
    const auto drawnAt2x = [](const char *file) {
        return assets::scalableRegistry().at(QString::fromLatin1(file))(2.0).convertToFormat(QImage::Format_RGB32);
    };
    const auto shown = [](const TImage *image) {
        [&] { QCOMPARE(image->Picture().devicePixelRatio(), 2.0); }();
        QImage picture = image->Picture().toImage().convertToFormat(QImage::Format_RGB32);
        picture.setDevicePixelRatio(1.0);
        return picture;
    };
    const QImage diagram = drawnAt2x("logic_diagram.png");
    Form3->Switch1->Toggle();
    Form3->Switch3->Toggle(); // 101
    QImage levels = shown(Form3->Image2);
    QCOMPARE(levels.size(), diagram.size());
    QImage blanked = diagram;
    const std::vector<bool> settled = circuit::exampleNetlist().evaluate(true, false, true);
    int changed = 0;
    {
        QPainter onLevels(&levels), onDrawing(&blanked);
        for (const circuit_pictures::LevelMark &m : circuit_pictures::diagramLayout().levelMarks) {
            const QRect box(m.box.topLeft() * 2, m.box.size() * 2);
            const bool differs = levels.copy(box) != diagram.copy(box);
            QCOMPARE(differs, settled[std::size_t(m.net)] != m.level);
            changed += differs ? 1 : 0;
            onLevels.fillRect(box, Qt::black);
            onDrawing.fillRect(box, Qt::black);
        }
    }
    QVERIFY(changed > 0);
    QVERIFY(levels == blanked);
    Form3->Switch1->Toggle();
    Form3->Switch3->Toggle();
    QVERIFY(shown(Form3->Image2) == diagram);

    // The truth table's mark, on its sharp picture.
    Form3->Switch2->Toggle(); // 010
    testkit::click(Form3->Button1);
    const QImage table = shown(Form3->Image1);
    QCOMPARE(table.size(), drawnAt2x("truth_table.png").size());
    const QPoint blank = (circuit_pictures::truthTableRow(2).topLeft() + QPoint(4, 4)) * 2;
    QCOMPARE(table.pixel(blank), circuit_view::rowMark);
    QCOMPARE(table.pixel(blank + QPoint(0, 120)), qRgb(255, 255, 255));
}

void TestHiDpi::routeDrawingIsDrawnAtTwiceTheResolution()
{
    // The route window draws its grid's links at run time, as sharp as the
    // pictures drawn at build time: a link taken away and given back draws the
    // default route's picture for this screen again, pixel for pixel.
    m_program->start();
    testkit::click(Form1->Button6);
    QVERIFY(Form5->isVisible());
    TStringGrid *grid = Form5->StringGrid1;
    grid->setCells(3, 5, u"1"_s);
    const QPixmap edited = Form5->Image2->Picture();
    QCOMPARE(edited.devicePixelRatio(), 2.0);
    QCOMPARE(edited.size(), QSize(454, 240));
    grid->setCells(3, 5, QString());
    const QImage redrawn = Form5->Image2->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(redrawn != edited.toImage().convertToFormat(QImage::Format_RGB32));
    const QImage designed =
        hidpi::loadImage(u":/pictures/route_drawing.png"_s, 2.0).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(redrawn.devicePixelRatio(), 2.0);
    QCOMPARE(redrawn, designed);
}

int main(int argc, char *argv[])
{
    // Before the application exists, as the desktop's setting would be.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
