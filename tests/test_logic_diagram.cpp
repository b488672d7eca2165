// The logic diagram's painter alone (drawing/circuit), as the build and the
// circuit viewer both use it: a level box painted again over the finished
// diagram, at the picture's resolution, is the drawing's own box bit for bit,
// and touches nothing outside it.

#include "circuit_example.h"
#include "logic_diagram.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace circuit_pictures;

namespace {

//! The diagram as the build draws it at \a scale.
QImage drawn(int scale)
{
    QImage image(diagramWidth * scale, diagramHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    paintLogicDiagram(p);
    return image;
}

//! \a image with the level box \a mark painted showing \a level, as the viewer paints it.
QImage withBox(QImage image, int scale, const LevelMark &mark, bool level)
{
    QPainter p(&image);
    p.scale(scale, scale);
    paintLevelMark(p, mark, level);
    return image;
}

QRect inPixels(const QRect &box, int scale)
{
    return QRect(box.topLeft() * scale, box.size() * scale);
}

} // namespace

class TestLogicDiagram : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void boxesPaintedAgainAreTheDrawings_data();
    void boxesPaintedAgainAreTheDrawings();
};

void TestLogicDiagram::boxesPaintedAgainAreTheDrawings_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("design size") << 1;
    QTest::newRow("twice the resolution") << 2;
}

void TestLogicDiagram::boxesPaintedAgainAreTheDrawings()
{
    QFETCH(int, scale);
    const QImage diagram = drawn(scale);
    const auto &marks = diagramLayout().levelMarks;
    // Each level the drawing shows somewhere, as it shows it there.
    QImage asDrawn[2];
    for (const LevelMark &m : marks)
        if (asDrawn[m.level].isNull())
            asDrawn[m.level] = diagram.copy(inPixels(m.box, scale));
    QVERIFY2(!asDrawn[0].isNull() && !asDrawn[1].isNull(), "the diagram at time 0 shows both levels");

    for (const LevelMark &m : marks) {
        const QString net = circuit::exampleNetlist().netName(m.net);
        const QRect box = inPixels(m.box, scale);
        // At its own level: the drawing, untouched.
        QVERIFY2(withBox(diagram, scale, m, m.level) == diagram, qPrintable(net));
        // At the other: the drawing's box of that level, and nothing else changed.
        QImage turned = withBox(diagram, scale, m, !m.level);
        QVERIFY2(turned.copy(box) == asDrawn[!m.level], qPrintable(net));
        QPainter blank(&turned);
        blank.drawImage(box.topLeft(), diagram.copy(box));
        blank.end();
        QVERIFY2(turned == diagram, qPrintable(net + u" outside its box"_s));
        // And back.
        QVERIFY2(withBox(withBox(diagram, scale, m, !m.level), scale, m, m.level) == diagram, qPrintable(net));
    }
}

QTEST_MAIN(TestLogicDiagram)
#include "test_logic_diagram.moc"
