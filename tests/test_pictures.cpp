// The pictures compiled into the program: each, as a window shows it, is its
// drawing bit for bit, and showing it copies nothing (it shares the program's
// bytes). The window icon comes from the same store.

#include "application.h"
#include "asset_registry.h"
#include "image.h"
#include "image_store.h"
#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

class TestPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownPictureIsItsDrawing_data();
    void shownPictureIsItsDrawing();
    void windowIconHasEverySize();
};

void TestPictures::shownPictureIsItsDrawing_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"menu_background", "sets_background", "route_background", "route_drawing", "car_photo",
                             "formula", "author_photo", "truth_table", "logic_diagram", "simulation_plot",
                             "glyph_up", "glyph_down", "glyph_right"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPictures::shownPictureIsItsDrawing()
{
    QFETCH(QString, name);
    const QString file = name + u".png"_s;
    const auto drawn = assets::scalableRegistry().find(file);
    QVERIFY(drawn != assets::scalableRegistry().end());
    const QImage drawing = drawn->second(1.0).convertToFormat(QImage::Format_RGB32);

    TImage image(nullptr, 0, 0, drawing.width(), drawing.height());
    const QString path = u":/pictures/"_s + file;
    image.setPicture(path);
    // Shown unscaled, every pixel is the drawing's, to the last bit.
    const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), drawing.size());
    for (int y = 0; y < shown.height(); ++y)
        QVERIFY2(std::memcmp(shown.constScanLine(y), drawing.constScanLine(y), std::size_t(shown.width()) * 4) == 0,
                 qPrintable(u"row %1"_s.arg(y)));
    // And the control holds the compiled-in bytes themselves, not a copy of them.
    QCOMPARE(image.Picture().toImage().constBits(), image_store::embedded(path).constBits());
}

void TestPictures::windowIconHasEverySize()
{
    TApplication application;
    InitializeApplication(application);
    // It comes with the first window painted.
    QWidget window;
    window.resize(64, 64);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(window.windowIcon().availableSizes(), QApplication::windowIcon().availableSizes());
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage pixels = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(pixels.size(), QSize(size, size));
        // The rounded tile: transparent corner, opaque middle.
        QCOMPARE(qAlpha(pixels.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(pixels.pixel(size / 2, size / 2)), 255);
    }
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
