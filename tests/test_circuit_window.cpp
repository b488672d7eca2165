// The circuit viewer window on the real program built offscreen, and its three
// pictures checked against the worked example they are drawn from; the inputs
// set on the diagram, by each way a pupil has, against the truth table and the
// levels the netlist settles to.

#include "Unit1.h"
#include "Unit3.h"
#include "asset_registry.h"
#include "circuit_pictures.h"
#include "circuit_view.h"
#include "hidpi.h"
#include "testkit.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <set>

using namespace Qt::StringLiterals;

using namespace circuit_pictures;

namespace {

// The match is exact on all four channels (qRgb sets alpha to 255), so a green pixel blended with
// its background does not count as trace.
bool isTraceGreen(QRgb pixel)
{
    return pixel == qRgb(85, 255, 85);
}

//! Form3's pictures that are not hidden.
QList<const TImage *> shownPictures()
{
    // isHidden() reads the control's own flag, not whether its window is on screen, so a picture
    // can count as shown while Form3 itself is hidden. The tests that also need it on screen check
    // isVisible() besides.
    QList<const TImage *> shown;
    for (const TImage *image : {Form3->Image1, Form3->Image2, Form3->Image3})
        if (!image->isHidden())
            shown.append(image);
    return shown;
}

// Both ends count as on the segment. The point must lie in the segment's bounding box, which
// equals the segment only when it is horizontal or vertical, so a slanting segment contains no
// point at all. For (0,20)-(90,20), the point (50,20) is on it and (50,21) is not.
bool onSegment(const QLine &s, QPoint p)
{
    return std::min(s.x1(), s.x2()) <= p.x() && p.x() <= std::max(s.x1(), s.x2())
           && std::min(s.y1(), s.y2()) <= p.y() && p.y() <= std::max(s.y1(), s.y2())
           && (s.x1() == s.x2() || s.y1() == s.y2());
}

// True for a point anywhere along a wire, its middle included. Use endsAt() where the wire has to
// stop at the point.
bool touchesWire(const std::vector<QLine> &wires, QPoint p)
{
    return std::any_of(wires.begin(), wires.end(), [&](const QLine &s) { return onSegment(s, p); });
}

// Stricter than touchesWire(): a wire that merely passes through the point does not count, so a
// pin must have a segment end exactly on it.
bool endsAt(const std::vector<QLine> &wires, QPoint p)
{
    return std::any_of(wires.begin(), wires.end(), [&](const QLine &s) { return s.p1() == p || s.p2() == p; });
}

//! How the pupil turns an input over.
enum class Way { Click, Tap, Key, Action };

// Maps 0, 1, 2 to the switches of x, y, z. The index is not checked, so callers must stay within
// that range.
TPictureSwitch *switchOf(int input)
{
    return std::array{Form3->Switch1, Form3->Switch2, Form3->Switch3}[std::size_t(input)];
}

//! The drawing of a picture, as the build makes it, at \a scale.
QImage drawing(const char *file, qreal scale)
{
    // The registry maps a file name to a function that draws at a given scale. An unknown name
    // gives a null image, which then differs from whatever picture the control really holds.
    const auto drawn = assets::scalableRegistry().find(QString::fromLatin1(file));
    return drawn == assets::scalableRegistry().end() ? QImage()
                                                     : drawn->second(scale).convertToFormat(QImage::Format_RGB32);
}

// Returns the pixels the control holds now, for comparison with drawing(). Both helpers convert to
// Format_RGB32 because QImage treats images of different formats as unequal.
QImage shown(const TImage *image)
{
    QImage picture = image->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    // QPainter scales its coordinates by the device pixel ratio of the image it paints on. With
    // the ratio at 1, the box rectangles in checkDiagramShows() are plain pixels.
    picture.setDevicePixelRatio(1.0);
    return picture;
}

//! Checks \a picture, the diagram at \a scale, against \a levels (one per net):
//! every level box holds the pixels of a box the drawing shows at that level, and
//! everything outside the boxes is the drawing's.
void checkDiagramShows(const QImage &picture, const std::vector<bool> &levels, int scale)
{
    // A failed check here returns from this helper only, so a caller with more to do must ask
    // QTest::currentTestFailed() afterwards.
    const QImage drawn = drawing("logic_diagram.png", scale);
    QCOMPARE(picture.size(), drawn.size());
    const auto &marks = diagramLayout().levelMarks;
    // Position and size are scaled separately because QRect's right and bottom are one less than
    // left plus width and top plus height. At scale 2 a box at (10,20) of 8×9 becomes (20,40) of
    // 16×18.
    const auto box = [scale](const LevelMark &m) { return QRect(m.box.topLeft() * scale, m.box.size() * scale); };
    // Copies, to be blanked out box by box while the originals stay intact for the pixel
    // comparisons. The painters are declared after the images they paint on, so they are destroyed
    // first if a check returns early.
    QImage outside = picture, drawnOutside = drawn;
    QPainter blankPicture(&outside), blankDrawing(&drawnOutside);
    for (const LevelMark &m : marks) {
        const bool level = levels[std::size_t(m.net)];
        // The reference is the first box drawn at the wanted level, whichever net it belongs to.
        // This works because the drawing, made for inputs 000, has boxes of both levels (F1 at 1,
        // F2 at 0), and it needs the boxes to be of equal size.
        const auto asDrawn =
            std::find_if(marks.begin(), marks.end(), [&](const LevelMark &d) { return d.level == level; });
        QVERIFY(asDrawn != marks.end());
        QVERIFY2(picture.copy(box(m)) == drawn.copy(box(*asDrawn)),
                 qPrintable(circuit::exampleNetlist().netName(m.net) + u" should show "_s + QString::number(level)));
        // Both copies get the same black patch, so after the loop they can differ only outside the
        // boxes.
        blankPicture.fillRect(box(m), Qt::black);
        blankDrawing.fillRect(box(m), Qt::black);
    }
    blankPicture.end();
    blankDrawing.end();
    QVERIFY(outside == drawnOutside);
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so each
// case works on its own TestProgram and sets up the picture and the inputs it needs. The touch
// screen is the one thing kept across cases. openDiagram() and turn() are the shared steps: the
// first brings up the diagram with Form3 active, the second then turns one input over by mouse,
// touch, keyboard or accessibility, and the tests read the result from the pictures, the switches
// or Form3's Inputs().
class TestCircuitWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void init();
    void cleanup();

    // The viewer.
    void firstVisitShowsNoPicture();
    void eachButtonShowsItsPicture_data();
    void eachButtonShowsItsPicture();
    void choiceSurvivesLeavingTheWindow_data();
    void choiceSurvivesLeavingTheWindow();
    void picturesAreStretchedAndClippedByTheWindow();
    void enlargingRevealsTheBottomNeverTheLeft();

    // The pictures.
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void diagramWiresRealiseTheNetlist();
    void diagramNetsNeverTouchEachOther();
    void junctionsOnlyWhereAWireBranches_data();
    void junctionsOnlyWhereAWireBranches();
    void diagramLevelsAreTheNetlistsAtTimeZero();
    void plotShowsTheTimeTable();
    void plotShowsTheF2PulseAndTheLag();
    void narrowPulsesAreWidened();

    // The inputs on the diagram.
    void inputsSetTheLevels_data();
    void inputsSetTheLevels();
    void untouchedOrBackAtZeroThePicturesAreTheDrawings();
    void inputsAreSetOnlyWhileTheDiagramIsShown();
    void inputsFollowTheButtonsInTheTabOrder();
    void inputsSurviveLeavingTheWindow();

private:
    void openDiagram();
    //! Turns input \a input (0 = x) over as a pupil does it \a way.
    void turn(int input, Way way);

    std::unique_ptr<TestProgram> m_program;
    // Made by the first init() and deleted in cleanupTestCase(), so it outlives the programs of
    // the separate cases.
    QPointingDevice *m_touchScreen = nullptr;
};

// Goes in through Form1, as a pupil does, and waits for Form3 to be active, because the keys that
// later steps send to its window depend on that. A timeout fails the test but returns only from
// this helper.
void TestCircuitWindow::openDiagram()
{
    testkit::click(Form1->Button3);
    testkit::click(Form3->Button2);
    QVERIFY(QTest::qWaitForWindowActive(Form3));
}

// Needs the diagram on show, since the switches are not visible otherwise. Each call flips the
// input, so two calls in a row restore it, whichever ways are used.
void TestCircuitWindow::turn(int input, Way way)
{
    TPictureSwitch *control = switchOf(input);
    switch (way) {
    case Way::Click:
        testkit::click(control);
        break;
    case Way::Tap: {
        // The touch point is given relative to the control, hence rect() and not geometry().
        const QPoint centre = control->rect().center();
        // Each touchEvent() sequence is sent when its temporary is destroyed at the end of the
        // statement, so press and release arrive as two events, which is what makes a tap.
        QTest::touchEvent(control, m_touchScreen).press(0, centre, control);
        QTest::touchEvent(control, m_touchScreen).release(0, centre, control);
        break;
    }
    case Way::Key:
        // The key goes to the window and not to the switch, so it has to work wherever the focus
        // is.
        QTest::keyClick(Form3->windowHandle(), std::array{Qt::Key_X, Qt::Key_Y, Qt::Key_Z}[std::size_t(input)]);
        break;
    case Way::Action: {
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
        QVERIFY(actions);
        // The action must be on offer as well as work, since assistive tools pick from this list.
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    }
}

void TestCircuitWindow::cleanupTestCase()
{
    // Qt Test leaves the made-up touch screen to its maker.
    delete m_touchScreen;
}

void TestCircuitWindow::init()
{
    // init() runs once per case, so the guard keeps it from making a second device.
    if (!m_touchScreen)
        m_touchScreen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    // cleanup() has already emptied the pointer. Otherwise the assignment would construct the new
    // program while the old one still existed.
    m_program = std::make_unique<TestProgram>();
    m_program->start();
}

void TestCircuitWindow::cleanup()
{
    m_program.reset();
}

void TestCircuitWindow::firstVisitShowsNoPicture()
{
    testkit::click(Form1->Button3);
    QVERIFY(Form3->isVisible());
    QVERIFY(!Form1->isVisible());
    // No picture is preselected: the window opens with its buttons alone until one of them is
    // pressed.
    QVERIFY(shownPictures().isEmpty());
    for (const TButton *b : {Form3->Button1, Form3->Button2, Form3->Button3, Form3->Button4})
        QVERIFY(b->isVisible());
    QCOMPARE(Form3->ClientWidth(), 1009);
    QCOMPARE(Form3->ClientHeight(), 608);
    QCOMPARE(Form3->Color(), clBtnHighlight);
}

// Buttons and pictures are numbered from 1, as in the forms' member names; the test subtracts 1 to
// index its arrays.
void TestCircuitWindow::eachButtonShowsItsPicture_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("picture");
    QTest::newRow("Таблиця істинності") << 1 << 1;
    QTest::newRow("Логічна схема") << 2 << 2;
    QTest::newRow("Результат моделювання") << 3 << 3;
}

void TestCircuitWindow::eachButtonShowsItsPicture()
{
    QFETCH(int, button);
    QFETCH(int, picture);
    testkit::click(Form1->Button3);
    TButton *const buttons[] = {Form3->Button1, Form3->Button2, Form3->Button3};
    const TImage *const pictures[] = {Form3->Image1, Form3->Image2, Form3->Image3};
    // From every state, its own included, the button leads to its picture.
    for (TButton *before : buttons) {
        // Puts the window in one of the three states first. When before is the tested button
        // itself, the next click is already a repeated press.
        testkit::click(before);
        testkit::click(buttons[button - 1]);
        // Comparing the whole list proves that the picture is shown and that the other two are
        // hidden.
        QCOMPARE(shownPictures(), QList<const TImage *>{pictures[picture - 1]});
        QVERIFY(pictures[picture - 1]->isVisible());
        // A repeated press must not work as a toggle that hides the picture again.
        testkit::click(buttons[button - 1]);
        QCOMPARE(shownPictures(), QList<const TImage *>{pictures[picture - 1]});
    }
}

void TestCircuitWindow::choiceSurvivesLeavingTheWindow_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Назад") << false;
    QTest::newRow("title-bar close") << true;
}

void TestCircuitWindow::choiceSurvivesLeavingTheWindow()
{
    QFETCH(bool, byCloseBox);
    testkit::click(Form1->Button3);
    testkit::click(Form3->Button2);
    // close() returns false when the close event is ignored. Both rows must then end in the same
    // state: Form3 hidden and Form1 the one visible form.
    if (byCloseBox)
        QVERIFY(!Form3->close()); // refused: the window hides instead
    else
        testkit::click(Form3->Button4);
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form1->isVisible());
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});

    testkit::click(Form1->Button3);
    // No button of Form3 has been pressed since it came back, so the picture can only be the
    // earlier choice.
    QCOMPARE(shownPictures(), QList<const TImage *>{Form3->Image2});
    QVERIFY(Form3->Image2->isVisible());
}

void TestCircuitWindow::picturesAreStretchedAndClippedByTheWindow()
{
    testkit::click(Form1->Button3);
    struct Expected {
        const TImage *image;
        QRect geometry;
        QSize picture;
        QRect visible; // the part of the control the client area leaves in view
    };
    // The visible parts follow from the 1009×608 client area. Image2 starts at x = -24, so its
    // first 24 columns are cut off and 1009 - 24 = 985 remain; from y = 80 there is room for 608 -
    // 80 = 528 of its 545 rows. Image3 likewise keeps 1089 - 112 = 977 columns and 608 - 96 = 512
    // rows.
    const Expected expected[] = {
        {Form3->Image1, QRect(0, 56, 1009, 553), QSize(647, 533), QRect(0, 0, 1009, 552)},
        {Form3->Image2, QRect(-24, 80, 1009, 545), QSize(961, 526), QRect(24, 0, 985, 528)},
        {Form3->Image3, QRect(-112, 96, 1089, 545), QSize(755, 364), QRect(112, 0, 977, 512)},
    };
    TButton *const buttons[] = {Form3->Button1, Form3->Button2, Form3->Button3};
    for (int i = 0; i < 3; ++i) {
        testkit::click(buttons[i]);
        const Expected &e = expected[i];
        QCOMPARE(e.image->geometry(), e.geometry);
        QVERIFY(e.image->Stretch());
        // Stretching is left to the control: the picture keeps its own size, whatever the
        // geometry.
        QCOMPARE(e.image->Picture().size(), e.picture);
        QCOMPARE(e.image->visibleRegion().boundingRect(), e.visible);
        // The buttons lie above the pictures.
        QVERIFY(Form3->client()->childAt(Form3->Button1->geometry().center()) == Form3->Button1);
    }
}

void TestCircuitWindow::enlargingRevealsTheBottomNeverTheLeft()
{
    testkit::click(Form1->Button3);
    testkit::click(Form3->Button2);
    const QRect before = Form3->Image2->visibleRegion().boundingRect();
    // With 100 more rows the client area is 708 high, and Image2 ends at 80 + 545 = 625, so all of
    // it fits. The geometry checks below show that controls neither move nor grow with the window,
    // which is why the 24 columns on the left stay cut off.
    Form3->resize(Form3->width() + 200, Form3->height() + 100);
    QCoreApplication::processEvents();
    QCOMPARE(Form3->Image2->geometry(), QRect(-24, 80, 1009, 545));
    QCOMPARE(Form3->Button3->geometry(), QRect(656, 8, 265, 41));
    const QRect after = Form3->Image2->visibleRegion().boundingRect();
    QCOMPARE(after.left(), before.left());
    QVERIFY(after.bottom() > before.bottom());
    // QRect::bottom() is the last row inside, so a height of 545 gives 544.
    QCOMPARE(after.bottom(), 544); // the whole height now
}

void TestCircuitWindow::picturesHaveTheirSizes_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("truth table") << ":/pictures/truth_table.png" << QSize(647, 533);
    QTest::newRow("logic diagram") << ":/pictures/logic_diagram.png" << QSize(961, 526);
    QTest::newRow("simulation plot") << ":/pictures/simulation_plot.png" << QSize(755, 364);
}

void TestCircuitWindow::picturesHaveTheirSizes()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QCOMPARE(hidpi::loadImage(resource, 1.0).size(), size);
}

void TestCircuitWindow::diagramWiresRealiseTheNetlist()
{
    // Every pin of every part is reached by a wire of the net the netlist puts on
    // it, and by no wire of any other net.
    const circuit::Netlist &n = circuit::exampleNetlist();
    const DiagramLayout &layout = diagramLayout();
    QCOMPARE(layout.parts.size(), n.parts().size());
    // The checks inside return from the lambda only, so the remaining pins are still examined
    // after a failure. The net's own wires must end on the pin, while a foreign wire may not even
    // pass through it.
    auto check = [&](circuit::NetId net, QPoint pin) {
        for (circuit::NetId other = 0; other < n.netCount(); ++other) {
            const auto &wires = layout.wires[std::size_t(other)];
            if (other == net)
                QVERIFY2(endsAt(wires, pin), qPrintable(n.netName(net)));
            else
                QVERIFY2(!touchesWire(wires, pin), qPrintable(n.netName(other) + u'/' + n.netName(net)));
        }
    };
    for (const PlacedPart &placed : layout.parts) {
        const circuit::Part &part = n.parts()[std::size_t(placed.part)];
        // A placed part lists its pins in the order of the netlist's inputs, with the output last.
        for (std::size_t k = 0; k < part.inputs.size(); ++k)
            check(part.inputs[k], placed.pins[k]);
        check(part.output, placed.pins.back());
    }
    for (int i = 0; i < 3; ++i)
        check(n.input(i), layout.sourcePins[std::size_t(i)]);
    for (const auto &[net, tip] : layout.ports)
        check(net, tip);
    QCOMPARE(layout.ports.size(), std::size_t(3));
    // The "V" probes sit on x, y, z and the three outputs.
    std::set<QString> probed;
    for (const auto &[net, tip] : layout.probes) {
        // A probe may sit anywhere along its wire, so this asks less than the check on pins.
        QVERIFY(touchesWire(layout.wires[std::size_t(net)], tip));
        probed.insert(n.netName(net));
    }
    QCOMPARE(probed, (std::set<QString>{u"x"_s, u"y"_s, u"z"_s,
                                        u"F1"_s, u"F2"_s, u"F3"_s}));
}

void TestCircuitWindow::diagramNetsNeverTouchEachOther()
{
    // Wires of different nets may cross, never run along each other or end on
    // each other: either would read as a connection.
    const DiagramLayout &layout = diagramLayout();
    for (std::size_t a = 0; a < layout.wires.size(); ++a) {
        // Both orders of each pair are visited. That is why testing the ends of s against t is
        // enough: the ends of t get their turn when the nets swap places.
        for (std::size_t b = 0; b < layout.wires.size(); ++b) {
            if (a == b)
                continue;
            for (const QLine &s : layout.wires[a]) {
                for (const QLine &t : layout.wires[b]) {
                    // A true crossing passes: (0,20)-(90,20) and (50,0)-(50,40) meet at (50,20),
                    // which is an end of neither. If one of them stopped at (50,20), it would read
                    // as a tee and fail.
                    QVERIFY(!onSegment(t, s.p1()) && !onSegment(t, s.p2()));
                    const bool bothHorizontal = s.y1() == s.y2() && t.y1() == t.y2();
                    const bool bothVertical = s.x1() == s.x2() && t.x1() == t.x2();
                    // On a shared line the two spans must leave a gap. The comparison is strict,
                    // so spans 0 to 50 and 50 to 90 would fail, as they meet at 50.
                    if (bothHorizontal && s.y1() == t.y1())
                        QVERIFY(std::max(s.x1(), s.x2()) < std::min(t.x1(), t.x2())
                                || std::max(t.x1(), t.x2()) < std::min(s.x1(), s.x2()));
                    if (bothVertical && s.x1() == t.x1())
                        QVERIFY(std::max(s.y1(), s.y2()) < std::min(t.y1(), t.y2())
                                || std::max(t.y1(), t.y2()) < std::min(s.y1(), s.y2()));
                }
            }
        }
    }
    // Each junction dot lies on a wire.
    for (const QPoint &j : layout.junctions)
        QVERIFY(std::any_of(layout.wires.begin(), layout.wires.end(),
                            [&](const auto &wires) { return touchesWire(wires, j); }));
    // Without this, a layout with no junctions would pass the loop above unexamined.
    QVERIFY(!layout.junctions.empty());
}

void TestCircuitWindow::junctionsOnlyWhereAWireBranches_data()
{
    QTest::addColumn<QList<QLine>>("segments");
    QTest::addColumn<QList<QPoint>>("dots");
    // Two segments joined end to end leave the joint in two directions only, so no dot is due; the
    // corner is the same case with a bend.
    QTest::newRow("straight wire") << QList<QLine>{QLine(0, 0, 50, 0), QLine(50, 0, 90, 0)} << QList<QPoint>{};
    QTest::newRow("corner") << QList<QLine>{QLine(0, 0, 50, 0), QLine(50, 0, 50, 40)} << QList<QPoint>{};
    // The first segment runs through (50,0) and the second ends there: three directions from one
    // point, so a dot. The next row reaches the same shape with three ends.
    QTest::newRow("tee") << QList<QLine>{QLine(0, 0, 90, 0), QLine(50, 0, 50, 40)}
                         << QList<QPoint>{QPoint(50, 0)};
    QTest::newRow("three ends meet") << QList<QLine>{QLine(0, 0, 50, 0), QLine(50, 0, 90, 0), QLine(50, 0, 50, 40)}
                                     << QList<QPoint>{QPoint(50, 0)};
    // Four directions leave (50,20), but neither segment ends there, so the wires merely cross and
    // get no dot.
    QTest::newRow("crossing") << QList<QLine>{QLine(0, 20, 90, 20), QLine(50, 0, 50, 40)} << QList<QPoint>{};
}

void TestCircuitWindow::junctionsOnlyWhereAWireBranches()
{
    QFETCH(QList<QLine>, segments);
    QFETCH(QList<QPoint>, dots);
    const std::vector<QPoint> found = branchPoints(std::vector<QLine>(segments.begin(), segments.end()));
    // The lists are compared in order, which is no restriction here, as no row expects more than
    // one dot.
    QCOMPARE(QList<QPoint>(found.begin(), found.end()), dots);
}

void TestCircuitWindow::diagramLevelsAreTheNetlistsAtTimeZero()
{
    const circuit::Netlist &n = circuit::exampleNetlist();
    const std::vector<bool> atZero = n.evaluate(false, false, false);
    const DiagramLayout &layout = diagramLayout();
    const QImage image = drawLogicDiagram();
    // About twenty boxes: the six literals, the eight products, the five ORs.
    QCOMPARE(layout.levelMarks.size(), std::size_t(19));
    std::set<circuit::NetId> marked;
    for (const LevelMark &m : layout.levelMarks) {
        const QString name = n.netName(m.net);
        // The element of a vector<bool> may be a proxy object, and QCOMPARE wants both sides of
        // one type, hence the cast.
        QCOMPARE(m.level, bool(atZero[std::size_t(m.net)]));
        QVERIFY2(touchesWire(layout.wires[std::size_t(m.net)], m.box.center()), qPrintable(name));
        // Drawn: a dark-red box holding white.
        QCOMPARE(image.pixel(m.box.topLeft()), qRgb(128, 0, 0));
        // One light pixel anywhere in the box is enough. The dark red cannot be taken for it:
        // qGray of (128,0,0) is 128 * 11 / 32 = 44, far below 200.
        bool white = false;
        for (int y = m.box.top(); y <= m.box.bottom(); ++y)
            for (int x = m.box.left(); x <= m.box.right(); ++x)
                white = white || qGray(image.pixel(x, y)) > 200;
        QVERIFY2(white, qPrintable(name));
        marked.insert(m.net);
    }
    // A net with two boxes would make the set smaller than the list, so this shows that each net
    // is marked at most once.
    QCOMPARE(marked.size(), layout.levelMarks.size());
    for (int f = 0; f < 3; ++f)
        QVERIFY(marked.count(n.output(f)));
    // Meant for nets that carry a box; the result of the search is used as it is.
    const auto levelOf = [&](const QString &net) {
        const auto it = std::find_if(layout.levelMarks.begin(), layout.levelMarks.end(),
                                     [&](const LevelMark &m) { return n.netName(m.net) == net; });
        return it->level;
    };
    // These levels are written out and not computed, so they hold the layout to fixed values as
    // well as to evaluate(). With all inputs at 0, not_x is 1, and F1 is 1 while F2 and F3 are 0.
    QCOMPARE(levelOf(u"F1"_s), true);
    QCOMPARE(levelOf(u"F2"_s), false);
    QCOMPARE(levelOf(u"F3"_s), false);
    QCOMPARE(levelOf(u"not_x"_s), true);
}

void TestCircuitWindow::plotShowsTheTimeTable()
{
    const QImage image = drawSimulationPlot();
    const PlotGeometry g;
    const auto traces = plotTraces();
    QCOMPARE(traces.size(), std::size_t(6));
    for (int row = 0; row < 8; ++row) {
        const circuit::TruthRow &t = circuit::truthTable()[std::size_t(row)];
        // The order must match plotTraces(): the three inputs, then the three outputs.
        const bool levels[6] = {t.x, t.y, t.z, t.F[0], t.F[1], t.F[2]};
        // A column well inside the row's 5 µs, clear of the grid lines.
        const int x = g.x(row * 5 * circuit::us + 3 * circuit::us);
        for (int trace = 0; trace < 6; ++trace) {
            // The trace must be at the row's level and, by the check below, absent from the other
            // one. The column for row 3, for example, lies at 15 + 3 = 18 µs.
            QVERIFY2(isTraceGreen(image.pixel(x, g.y(trace, levels[trace]))),
                     qPrintable(traces[std::size_t(trace)].first + QString::number(row)));
            QVERIFY(!isTraceGreen(image.pixel(x, g.y(trace, !levels[trace]))));
        }
    }
    // Nothing green below the traces.
    for (int y = g.y(5, false) + 2; y < g.bottom; ++y)
        for (int x = g.left; x <= g.right(); ++x)
            QVERIFY(!isTraceGreen(image.pixel(x, y)));
}

void TestCircuitWindow::plotShowsTheF2PulseAndTheLag()
{
    const QImage image = drawSimulationPlot();
    const PlotGeometry g;
    // Index of F2 among the traces, after x, y, z and F1.
    const int f2 = 4;
    // F2 is at 1 both sides of 30 µs and dips to 0 for two to three columns
    // just after the edge.
    const int edge = g.x(30 * circuit::us);
    // Counts the columns in which F2's low line is green, from two before the edge to six after
    // it. Outside the dip F2 is at 1 there, so the count is the width of the dip as drawn.
    int low = 0;
    for (int x = edge - 2; x <= edge + 6; ++x)
        low += isTraceGreen(image.pixel(x, g.y(f2, false))) ? 1 : 0;
    QVERIFY2(low >= 2 && low <= 3, qPrintable(QString::number(low)));
    // In the column of the input edge itself the output has not fallen yet, so the lag can be
    // seen.
    QVERIFY(!isTraceGreen(image.pixel(edge, g.y(f2, false))));

    // Each output edge lies one or two columns after the input edge it follows.
    const auto &waves = circuit::exampleSimulation();
    const circuit::Netlist &n = circuit::exampleNetlist();
    for (int f = 0; f < 3; ++f) {
        const circuit::Waveform &wave = waves[std::size_t(n.output(f))];
        // One column per change, in the same order, so index k serves for both lists.
        const std::vector<int> columns = edgeColumns(wave, g);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // Integer division rounds the time down to a multiple of 5 µs, the moment of the
            // latest input step. A change a little after 30 µs is thus measured from 30 µs.
            const circuit::Time step = wave.changes[k].time / (5 * circuit::us) * (5 * circuit::us);
            // A lag of 0 would put the output edge in the same column as its cause; 1 to 3 columns
            // are accepted.
            const int lag = columns[k] - g.x(step);
            QVERIFY2(lag >= 1 && lag <= 3, qPrintable(u"F%1 edge %2: %3"_s.arg(f + 1).arg(k).arg(lag)));
        }
    }
}

void TestCircuitWindow::narrowPulsesAreWidened()
{
    const PlotGeometry g;
    circuit::Waveform wave;
    wave.initial = true;
    // A 10 ns dip and a 1 µs one.
    wave.changes = {{10 * circuit::us, false}, {10 * circuit::us + 10 * circuit::ns, true},
                    {20 * circuit::us, false}, {21 * circuit::us, true}};
    const std::vector<int> columns = edgeColumns(wave, g);
    // The 10 ns dip would be too narrow to see, so its end is placed minimumPulse columns after
    // its start. The 1 µs dip is wide enough, and both its edges keep their true columns.
    QCOMPARE(columns, (std::vector<int>{g.x(10 * circuit::us), g.x(10 * circuit::us) + g.minimumPulse,
                                        g.x(20 * circuit::us), g.x(21 * circuit::us)}));
}

void TestCircuitWindow::inputsSetTheLevels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("way");
    const std::pair<Way, const char *> ways[] = {
        {Way::Click, "click"}, {Way::Tap, "tap"}, {Way::Key, "key"}, {Way::Action, "accessible action"}};
    // Each way is tried with all eight input combinations, 32 rows in all. The name spells the row
    // in binary with x first: row 6 gives 6 >> 2 = 1, (6 >> 1) & 1 = 1 and 6 & 1 = 0, so 110.
    for (const auto &[way, name] : ways)
        for (int row = 0; row < 8; ++row)
            QTest::addRow("%s %d%d%d", name, row >> 2, (row >> 1) & 1, row & 1) << row << int(way);
}

void TestCircuitWindow::inputsSetTheLevels()
{
    QFETCH(int, row);
    QFETCH(int, way);
    openDiagram();
    const circuit::TruthRow &t = circuit::truthTable()[std::size_t(row)];
    const bool wanted[3] = {t.x, t.y, t.z};
    // From 111, so that every row is reached by turning inputs over.
    for (int input = 0; input < 3; ++input)
        turn(input, Way(way));
    // Turns back those inputs that should be 0. For row 5 (101) that is y alone, four turns in
    // total; for row 0 each input is turned twice, which also tests the way back.
    for (int input = 0; input < 3; ++input)
        if (!wanted[input])
            turn(input, Way(way));
    // A failed check inside turn() returns only from turn(), so without this the test would go on
    // with the wrong inputs.
    if (QTest::currentTestFailed())
        return;

    // The switches hold the inputs, and say so.
    for (int input = 0; input < 3; ++input) {
        TPictureSwitch *control = switchOf(input);
        QCOMPARE(control->Checked(), wanted[input]);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QCOMPARE(iface->text(QAccessible::Name), u"Вхід "_s + QStringLiteral("xyz").at(input));
        QVERIFY(iface->state().checkable);
        QCOMPARE(bool(iface->state().checked), wanted[input]);
        QCOMPARE(iface->text(QAccessible::Value), wanted[input] ? u"1"_s : u"0"_s);
        // A click or a tap leaves the focus where it was.
        QVERIFY(!control->hasFocus());
    }

    // Every level box shows the level its net settles to, the outputs the table's.
    const circuit::Netlist &n = circuit::exampleNetlist();
    const std::vector<bool> levels = n.evaluate(t.x, t.y, t.z);
    // Ties the netlist's levels to the truth table first, so the picture check below rests on
    // expected values confirmed from two sides.
    for (int f = 0; f < 3; ++f)
        QCOMPARE(bool(levels[std::size_t(n.output(f))]), t.F[std::size_t(f)]);
    checkDiagramShows(shown(Form3->Image2), levels, 1);
    if (QTest::currentTestFailed())
        return;

    // The truth table marks the row, and only it, once shown.
    testkit::click(Form3->Button1);
    const QImage table = shown(Form3->Image1);
    const QImage drawnTable = drawing("truth_table.png", 1);
    for (int r = 0; r < 8; ++r) {
        const QRect inside = truthTableRow(r);
        const QPoint blank = inside.topLeft() + QPoint(4, 4); // white on the drawing
        // Confirms that the sampled point is plain background in the drawing. On a digit or a line
        // its colour would say nothing about the mark.
        QCOMPARE(drawnTable.pixel(blank), qRgb(255, 255, 255));
        QCOMPARE(table.pixel(blank), r == row ? circuit_view::rowMark : qRgb(255, 255, 255));
        // The digits stay black on the mark.
        const QImage cells = table.copy(inside), drawnCells = drawnTable.copy(inside);
        // Only pixels that are pure black in the drawing are compared, because the background
        // around them changes colour in the marked row.
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x)
                if (drawnCells.pixel(x, y) == qRgb(0, 0, 0))
                    QCOMPARE(cells.pixel(x, y), qRgb(0, 0, 0));
    }
    // The part above the first row must be untouched, so the mark cannot spill upwards.
    QVERIFY(table.copy(0, 0, table.width(), truthTableRow(0).top()) ==
            drawnTable.copy(0, 0, table.width(), truthTableRow(0).top()));
}

void TestCircuitWindow::untouchedOrBackAtZeroThePicturesAreTheDrawings()
{
    // A pupil who only presses the buttons sees the drawings.
    openDiagram();
    QVERIFY(shown(Form3->Image2) == drawing("logic_diagram.png", 1));
    testkit::click(Form3->Button1);
    // The inputs stand at 000 here too, yet no row is marked: the mark appears only once an input
    // has been turned.
    QVERIFY(shown(Form3->Image1) == drawing("truth_table.png", 1));
    // Inputs set and set back to 000: the diagram is the drawing bit for bit.
    testkit::click(Form3->Button2);
    turn(0, Way::Click);
    turn(2, Way::Key);
    // Makes sure that the two turns did change the picture; otherwise the equality further down
    // would prove nothing.
    QVERIFY(shown(Form3->Image2) != drawing("logic_diagram.png", 1));
    // Each input is turned back by the other way than it was set, so click and key must act on one
    // shared state.
    turn(0, Way::Key);
    turn(2, Way::Click);
    QCOMPARE(Form3->Inputs().row(), 0);
    QVERIFY(shown(Form3->Image2) == drawing("logic_diagram.png", 1));
    // The table now marks the row 000 the pupil came back to.
    testkit::click(Form3->Button1);
    QCOMPARE(shown(Form3->Image1).pixel(truthTableRow(0).topLeft() + QPoint(4, 4)), circuit_view::rowMark);
}

void TestCircuitWindow::inputsAreSetOnlyWhileTheDiagramIsShown()
{
    testkit::click(Form1->Button3);
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    // No picture, then the truth table, then the plot: the keys change nothing,
    // and the sources offer no action.
    for (TButton *button : {static_cast<TButton *>(nullptr), Form3->Button1, Form3->Button3}) {
        if (button)
            testkit::click(button);
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Z})
            QTest::keyClick(Form3->windowHandle(), key);
        for (int input = 0; input < 3; ++input) {
            QVERIFY(!switchOf(input)->isVisible());
            QVERIFY(!switchOf(input)->Checked());
            // An assistive tool could otherwise change an input that is not on screen.
            QVERIFY(!QAccessible::queryAccessibleInterface(switchOf(input))
                         ->actionInterface()
                         ->actionNames()
                         .contains(QAccessibleActionInterface::toggleAction()));
        }
    }
    QVERIFY(shown(Form3->Image3) == drawing("simulation_plot.png", 1));
    testkit::click(Form3->Button2);
    QTest::keyClick(Form3->windowHandle(), Qt::Key_Y);
    // y is the middle binary digit, so y alone makes row 2. This also shows that the same key
    // works once the diagram is up.
    QCOMPARE(Form3->Inputs().row(), 2);
}

void TestCircuitWindow::inputsFollowTheButtonsInTheTabOrder()
{
    openDiagram();
    // Sends Tab to the window and returns whichever widget has the focus afterwards, so each call
    // moves one step on.
    const auto tab = [] {
        QTest::keyClick(Form3->windowHandle(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    Form3->Button4->setFocus();
    // Taken while a button has the focus, so no source carries a mark; it is the reference for the
    // comparison below.
    const QImage unfocused = Form3->Image2->grab().toImage();
    QCOMPARE(tab(), Form3->Switch1);
    QCOMPARE(tab(), Form3->Switch2);
    // The focused source shows a focus mark on the diagram, and nothing else changes.
    QImage focused = Form3->Image2->grab().toImage();
    QVERIFY(focused != unfocused);
    // Pastes the unfocused pixels back over Switch2's rectangle. If the pictures are then equal,
    // the mark lay wholly inside it and Switch1 lost its own mark when the focus moved on. The
    // temporary painter is gone at the end of the statement, before the images are compared.
    QPainter(&focused).drawImage(Form3->Switch2->pos(), unfocused.copy(Form3->Switch2->geometry()));
    QVERIFY(focused == unfocused);
    // Space or Enter turns it over.
    QTest::keyClick(Form3->windowHandle(), Qt::Key_Space);
    QCOMPARE(Form3->Inputs().row(), 2);
    QTest::keyClick(Form3->windowHandle(), Qt::Key_Return);
    // Return turns y back to 0, undoing what Space did.
    QCOMPARE(Form3->Inputs().row(), 0);
    QCOMPARE(tab(), Form3->Switch3);
    QCOMPARE(tab(), Form3->Button1);
    // With another picture shown, Tab goes from "Назад" back round to the first button.
    QTest::keyClick(Form3->windowHandle(), Qt::Key_Space);
    // The focus is on Button1, so Space presses it and the truth table replaces the diagram.
    QVERIFY(Form3->Image1->isVisible());
    Form3->Button4->setFocus();
    // The switches are not visible now, so Tab passes them over.
    QCOMPARE(tab(), Form3->Button1);
}

void TestCircuitWindow::inputsSurviveLeavingTheWindow()
{
    openDiagram();
    turn(0, Way::Click);
    turn(1, Way::Click);
    const QImage levels = shown(Form3->Image2);
    testkit::click(Form3->Button4);
    testkit::click(Form1->Button3);
    // x and y at 1 and z at 0 make 4 + 2 = 6. The diagram is still the chosen picture, so its
    // boxes can be compared at once.
    QCOMPARE(Form3->Inputs().row(), 6);
    QVERIFY(shown(Form3->Image2) == levels);
    // Goes to another picture and back within the window, which must keep the inputs just as
    // leaving it does.
    testkit::click(Form3->Button3);
    testkit::click(Form3->Button2);
    QCOMPARE(Form3->Inputs().row(), 6);
    QVERIFY(shown(Form3->Image2) == levels);
}

// Unlike the model's tests, these need an application object, because they create widgets and send
// them events.
QTEST_MAIN(TestCircuitWindow)
#include "test_circuit_window.moc"
