// The route search window driven as a user would: opened from the main menu, cells
// typed into the grid, points typed into the boxes, "Пошук" and "Вихід" clicked;
// and the route drawing checked against the default route it is drawn from, and
// against the grid as the pupil edits it: its lines, arrowheads and the links
// a search's paths took, read from its pixels.

#include "Unit1.h"
#include "Unit5.h"
#include "image_store.h"
#include "route_drawing.h"
#include "route_search.h"
#include "testkit.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace {

void openRouteWindow()
{
    testkit::click(Form1->Button6);
    // The window system's activation arrives through the event loop; the keyboard
    // follows it.
    QVERIFY(QTest::qWaitForWindowActive(Form5));
}

//! Clicks a cell, then types \a text key by key into whatever has the focus, as a
//! user does: the first key opens the cell's editor, the rest go into it.
void typeIntoCell(int col, int row, const QString &text)
{
    TStringGrid *grid = Form5->StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(col, row).center());
    for (QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

void emptyCell(int col, int row)
{
    TStringGrid *grid = Form5->StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(col, row).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
}

void search(const QString &start, const QString &end)
{
    Form5->Edit1->clear();
    Form5->Edit2->clear();
    QTest::keyClicks(Form5->Edit1, start);
    QTest::keyClicks(Form5->Edit2, end);
    testkit::click(Form5->Button2);
}

bool isDefaultCell(int col, int row)
{
    for (const GridCell &cell : DefaultRoute)
        if (cell.column == col && cell.row == row)
            return true;
    return false;
}

//! A real modal message box, closed by a timer once it has become the active
//! window, as the user's click on OK would close it.
class ModalDialogSink final : public DialogSink
{
public:
    void error(QWidget *owner, const QString &caption, const QString &text) override
    {
        texts.append(text);
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
        QTimer closer;
        int ticks = 0;
        QObject::connect(&closer, &QTimer::timeout, &box, [&] {
            if (QApplication::activeWindow() == &box)
                boxWasActive = true;
            if (boxWasActive || ++ticks > 200)
                box.accept();
        });
        closer.start(5);
        box.exec();
    }
    void information(QWidget *, const QString &, const QString &text) override { texts.append(text); }

    QStringList texts;
    bool boxWasActive = false;
};

class ActivationCounter final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

//! True when the picture shows a line (dark pixels) around \a at.
bool inkAround(const QImage &image, QPointF at)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(int(at.x()) + dx, int(at.y()) + dy)) < 110)
                return true;
    return false;
}

//! Types edits written as "column,row=text" into the grid, in order ("2,5="
//! empties a cell).
void typeEdits(const QStringList &edits)
{
    for (const QString &edit : edits) {
        const qsizetype eq = edit.indexOf(u'=');
        const QStringList at = edit.left(eq).split(u',');
        const QString text = edit.mid(eq + 1);
        if (text.isEmpty())
            emptyCell(at[0].toInt(), at[1].toInt());
        else
            typeIntoCell(at[0].toInt(), at[1].toInt(), text);
    }
    // Off the grid's editor, so that a search below reads the boxes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

QImage shownDrawing()
{
    return Form5->Image2->Picture().toImage().convertToFormat(QImage::Format_RGB32);
}

//! The pixel \a at lies in.
QRgb pixelAt(const QImage &image, QPointF at)
{
    return image.pixel(int(std::floor(at.x())), int(std::floor(at.y())));
}

bool isDark(const QImage &image, QPointF at)
{
    return qGray(pixelAt(image, at)) < 110;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

//! Whether an arrowhead points into \a to on the line from \a from: ink on both
//! sides of the line a little way back from the tip, where a plain line has none.
bool arrowheadAt(const QImage &image, int from, int to)
{
    const QPointF tip = drawing::route::arrowTip(from, to);
    const QLineF back(tip, drawing::route::pointCentre(from));
    const QPointF along = back.unitVector().p2() - tip;
    const QPointF across(-along.y(), along.x());
    const QPointF probe = tip + 6 * along;
    const bool left = isDark(image, probe + 2.2 * across);
    const bool right = isDark(image, probe - 2.2 * across);
    return left && right;
}

QPointF middle(int a, int b)
{
    return (drawing::route::pointCentre(a) + drawing::route::pointCentre(b)) / 2;
}

} // namespace

class TestRouteWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstOpening();
    void searchListsEveryPath();
    void emptyBoxesRaiseConversionError();
    void firstBadTextIsReported_data();
    void firstBadTextIsReported();
    void startOutsideRouteIsRefused();
    void typedTextIsTheCellsTextAtOnce();
    void clickOnCurrentCellTypesAtOnce();
    void reopeningRestoresOnlyDefaultCells();
    void closingErrorDialogKeepsGrid();
    void gridSelectsRangesButNotHeaders();
    void tabOrder();
    void tabLeavesTheGridFromACellsEditor_data();
    void tabLeavesTheGridFromACellsEditor();
    void drawingFollowsRouteData_data();
    void drawingFollowsRouteData();
    void picturesAreTheDrawings();
    void drawingFollowsTheGrid_data();
    void drawingFollowsTheGrid();
    void untouchedWindowDrawsNothing();
    void pathsFoundStandOutUntilTheNextEdit_data();
    void pathsFoundStandOutUntilTheNextEdit();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TestRouteWindow::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->start();
    openRouteWindow();
}

void TestRouteWindow::cleanup()
{
    m_program.reset();
}

void TestRouteWindow::firstOpening()
{
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form5});
    QCOMPARE(m_program->application.ActiveForm(), Form5);
    QCOMPARE(Form5->ClientWidth(), 789);
    QCOMPARE(Form5->ClientHeight(), 486);

    TStringGrid *grid = Form5->StringGrid1;
    QCOMPARE(grid->ColCount(), 6);
    QCOMPARE(grid->RowCount(), 6);
    QCOMPARE(grid->Cells(0, 0), QString());
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(grid->Cells(0, i), QString::number(i));
        QCOMPARE(grid->Cells(i, 0), QString::number(i));
    }
    int ones = 0;
    for (int col = 1; col <= 5; ++col) {
        for (int row = 1; row <= 5; ++row) {
            const QString expected = isDefaultCell(col, row) ? u"1"_s : QString();
            QVERIFY2(grid->Cells(col, row) == expected, qPrintable(u"cell %1,%2"_s.arg(col).arg(row)));
            ones += grid->Cells(col, row) == u"1"_s;
        }
    }
    QCOMPARE(ones, 15);
    // Every cell of the 6 x 6 grid shows inside the control, at its design size.
    QCOMPARE(grid->CellRect(1, 1).size(), QSize(24, 21));
    QVERIFY(grid->viewport()->rect().contains(grid->CellRect(5, 5)));

    QCOMPARE(Form5->Edit1->Text(), QString());
    QCOMPARE(Form5->Edit2->Text(), QString());
    QVERIFY(!Form5->Label1->isVisible());
    QCOMPARE(Form5->Label2->Caption(), u"Точка початку"_s);
    QCOMPARE(Form5->Label3->Caption(), u"Точка кінця"_s);
    QVERIFY(m_program->dialogs.dialogs.empty());
}

void TestRouteWindow::searchListsEveryPath()
{
    search(u"1"_s, u"5"_s);
    QVERIFY(m_program->dialogs.dialogs.empty());
    QVERIFY(Form5->Label1->isVisible());
    QCOMPARE(Form5->Label1->Caption(), u" \rШлях: 1 2 5\rШлях: 1 3 4 5\rШлях: 1 4 5"_s);
    // One line per path under the line holding the space: the label grows to them.
    QCOMPARE(Form5->Label1->DesignedRect().height(), 4 * QFontMetrics(Form5->Label1->font()).height());
    QCOMPARE(Form5->Label1->DesignedRect().topLeft(), QPoint(304, 176));

    // Nothing of one search carries over to the next.
    emptyCell(2, 5);
    emptyCell(4, 5);
    testkit::click(Form5->Button2);
    QCOMPARE(Form5->Label1->Caption(), u"Точки не поєднані!"_s);
    QCOMPARE(Form5->Label1->DesignedRect().height(), QFontMetrics(Form5->Label1->font()).height());

    search(u"3"_s, u"3"_s);
    QCOMPARE(Form5->Label1->Caption(), u" \rШлях: 3"_s);
}

void TestRouteWindow::emptyBoxesRaiseConversionError()
{
    testkit::click(Form5->Button2);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    const RecordedDialog &d = m_program->dialogs.dialogs.front();
    QCOMPARE(d.kind, RecordedDialog::Error);
    QCOMPARE(d.caption, m_program->application.Title());
    QCOMPARE(d.text, u"'' is not a valid integer value."_s);
    QVERIFY(!Form5->Label1->isVisible());
    QCOMPARE(Form5->Label1->Caption(), u" "_s);
}

void TestRouteWindow::firstBadTextIsReported_data()
{
    QTest::addColumn<QStringList>("cells"); // "column,row=text", typed in this order
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("column 2 before column 3") << QStringList{u"3,1=x"_s, u"2,4=y"_s} << u"1"_s << u"5"_s
                                              << u"'y' is not a valid integer value."_s;
    QTest::newRow("a space in a cell") << QStringList{u"5,3= "_s} << u"1"_s << u"5"_s
                                       << u"' ' is not a valid integer value."_s;
    QTest::newRow("cell before the boxes") << QStringList{u"5,5=1 "_s} << u"z"_s << u"q"_s
                                           << u"'1 ' is not a valid integer value."_s;
    QTest::newRow("start before end") << QStringList() << u"7 "_s << u"q"_s
                                      << u"'7 ' is not a valid integer value."_s;
    QTest::newRow("end") << QStringList() << u"1"_s << u"--5"_s << u"'--5' is not a valid integer value."_s;
}

void TestRouteWindow::firstBadTextIsReported()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);

    // A result is showing: an error must replace it by the space and keep the label.
    search(u"1"_s, u"2"_s);
    QVERIFY(Form5->Label1->isVisible());

    for (const QString &cell : cells) {
        const qsizetype eq = cell.indexOf(u'=');
        const QStringList at = cell.left(eq).split(u',');
        typeIntoCell(at[0].toInt(), at[1].toInt(), cell.mid(eq + 1));
    }
    search(start, end);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QCOMPARE(m_program->dialogs.dialogs.front().text, message);
    QVERIFY(Form5->Label1->isVisible());
    QCOMPARE(Form5->Label1->Caption(), u" "_s);
    // The texts stay as typed.
    QCOMPARE(Form5->Edit1->Text(), start);
    QCOMPARE(Form5->Edit2->Text(), end);
}

void TestRouteWindow::startOutsideRouteIsRefused()
{
    search(u"9"_s, u"1"_s);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    const QString text = m_program->dialogs.dialogs.front().text;
    QVERIFY2(text.contains(u"від 1 до 5"_s) && text.endsWith(u'.'), qPrintable(text));
    QVERIFY(!Form5->Label1->isVisible());
    QCOMPARE(Form5->Label1->Caption(), u" "_s);

    search(u"2"_s, u"1"_s);
    QVERIFY(Form5->Label1->isVisible());
    search(u"-2147483648"_s, u"1"_s);
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(2));
    QVERIFY(Form5->Label1->isVisible());
    QCOMPARE(Form5->Label1->Caption(), u" "_s);

    // An end outside the route is simply never reached.
    search(u"1"_s, u"7"_s);
    QCOMPARE(Form5->Label1->Caption(), u"Точки не поєднані!"_s);
}

void TestRouteWindow::typedTextIsTheCellsTextAtOnce()
{
    TStringGrid *grid = Form5->StringGrid1;
    typeIntoCell(3, 3, u"12"_s);
    // Still editing (no confirming key), and the cell already holds the text.
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QCOMPARE(grid->Cells(3, 3), u"12"_s);

    // Typing over a cell replaces its text: the link 1 -> 2 goes.
    typeIntoCell(1, 2, u"0"_s);
    QCOMPARE(grid->Cells(1, 2), u"0"_s);
    QCOMPARE(grid->Cells(3, 3), u"12"_s);

    // A search run while the editor is still open reads what was typed.
    Form5->Edit1->setText(u"1"_s);
    Form5->Edit2->setText(u"2"_s);
    QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    Form5->Button2->Click();
    QCOMPARE(Form5->Label1->Caption(), u" \rШлях: 1 3 4 5 2\rШлях: 1 4 5 2"_s);
}

void TestRouteWindow::clickOnCurrentCellTypesAtOnce()
{
    // A click on the cell that is already current, then typing straight away: the
    // first keys must reach the cell, not wait for a delayed editor. Here the cell
    // is left by Escape, the window by "Вихід", and opened again by the keyboard.
    TStringGrid *grid = Form5->StringGrid1;
    typeIntoCell(4, 4, u"a"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    testkit::click(Form5->Button1);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Button6->setFocus();
    QTest::keyClick(Form1->Button6, Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(Form5));
    QCOMPARE(grid->Col(), 4);
    QCOMPARE(grid->Row(), 4);
    typeIntoCell(4, 4, u"bc"_s);
    QCOMPARE(grid->Cells(4, 4), u"bc"_s);
}

void TestRouteWindow::reopeningRestoresOnlyDefaultCells()
{
    TStringGrid *grid = Form5->StringGrid1;
    emptyCell(2, 5);
    QCOMPARE(grid->Cells(2, 5), QString());
    typeIntoCell(3, 3, u"1"_s);
    search(u"4"_s, u"2"_s);
    const QString result = Form5->Label1->Caption();
    QVERIFY(result.startsWith(u" \rШлях:"_s));
    typeIntoCell(1, 1, u"abc"_s);

    testkit::click(Form5->Button1);
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form1});
    openRouteWindow();
    QCOMPARE(m_program->visibleForms(), QList<TForm *>{Form5});

    QCOMPARE(grid->Cells(2, 5), u"1"_s);
    QCOMPARE(grid->Cells(1, 1), u"1"_s);
    QCOMPARE(grid->Cells(3, 3), u"1"_s);
    // Boxes and label are as they were left.
    QCOMPARE(Form5->Edit1->Text(), u"4"_s);
    QCOMPARE(Form5->Edit2->Text(), u"2"_s);
    QVERIFY(Form5->Label1->isVisible());
    QCOMPARE(Form5->Label1->Caption(), result);
}

void TestRouteWindow::closingErrorDialogKeepsGrid()
{
    ModalDialogSink modal;
    m_program->application.setDialogSink(&modal);
    ActivationCounter activations;
    Form5->installEventFilter(&activations);

    emptyCell(2, 5);
    testkit::click(Form5->Button2); // empty boxes: the error dialog
    QCOMPARE(modal.texts, QStringList{u"'' is not a valid integer value."_s});
    QVERIFY(modal.boxWasActive);
    // The window system gives the activation back to the window the box belonged to
    // (offscreen leaves that step to us)...
    if (QApplication::activeWindow() != Form5)
        Form5->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form5));
    QVERIFY(activations.count > 0);
    // ...and that is no new opening: the grid is as the user left it.
    QCOMPARE(Form5->StringGrid1->Cells(2, 5), QString());

    Form5->removeEventFilter(&activations);
    m_program->application.setDialogSink(&m_program->dialogs);
}

void TestRouteWindow::gridSelectsRangesButNotHeaders()
{
    TStringGrid *grid = Form5->StringGrid1;
    QWidget *view = grid->viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(2, 2).center());
    QTest::mouseMove(view, grid->CellRect(3, 3).center());
    QTest::mouseMove(view, grid->CellRect(4, 4).center());
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(4, 4).center());
    QCOMPARE(grid->selectedItems().size(), 9);
    QCOMPARE(grid->Col(), 4);
    QCOMPARE(grid->Row(), 4);

    // Dragging over the headers selects up to the first row and column only.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(2, 2).center());
    QTest::mouseMove(view, grid->CellRect(0, 0).center());
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(0, 0).center());
    QCOMPARE(grid->selectedItems().size(), 4);
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 1);

    // A click on a header changes nothing, a double click opens no editor; the
    // arrows stop before the headers.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(0, 3).center());
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 1);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(3, 0).center());
    QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    QCOMPARE(grid->Cells(3, 0), u"3"_s);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(grid->Col(), 1);
    QCOMPARE(grid->Row(), 1);

    // The grid never scrolls: only its last grid line is cut off, and reaching the
    // last column must not shift the headers by that pixel.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, grid->CellRect(4, 4).center());
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->Col(), 5);
    QCOMPARE(grid->CellRect(0, 0).topLeft(), QPoint(0, 0));
}

void TestRouteWindow::tabOrder()
{
    QCOMPARE(QApplication::focusWidget(), Form5->Button1);
    const QWidget *order[] = {Form5->StringGrid1, Form5->Edit1, Form5->Edit2, Form5->Button2, Form5->Button1};
    for (const QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestRouteWindow::tabLeavesTheGridFromACellsEditor_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

void TestRouteWindow::tabLeavesTheGridFromACellsEditor()
{
    // A digit typed into a cell opens its editor; Tab then goes on to the next
    // control as from the cell itself, and what was typed stays the cell's text
    // (no other cell is opened or written).
    QFETCH(bool, forward);
    TStringGrid *grid = Form5->StringGrid1;
    QStringList before;
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col)
            before << grid->Cells(col, row);
    grid->setFocus();
    grid->setCurrentCell(3, 2);
    QTest::keyClicks(grid, u"1"_s);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
    if (forward)
        QTest::keyClick(editor, Qt::Key_Tab);
    else
        QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), forward ? static_cast<QWidget *>(Form5->Edit1) : Form5->Button1);
    QTest::keyClicks(QApplication::focusWidget(), u"7"_s);
    before[(2 - 1) * 5 + (3 - 1)] = u"1"_s;
    QStringList after;
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col)
            after << grid->Cells(col, row);
    QCOMPARE(after, before);
}

void TestRouteWindow::drawingFollowsRouteData_data()
{
    QTest::addColumn<QList<int>>("cells"); // column, row, column, row...
    QList<int> defaults;
    for (const GridCell &cell : DefaultRoute)
        defaults << cell.column << cell.row;
    QTest::newRow("default route") << defaults;
    // The four links the default route lacks, one way each, and a diagonal.
    QTest::newRow("the other links") << QList<int>{1, 5, 3, 2, 2, 4, 5, 3, 4, 4};
    QTest::newRow("no links") << QList<int>{1, 1, 2, 2};
}

void TestRouteWindow::drawingFollowsRouteData()
{
    QFETCH(QList<int>, cells);
    std::vector<GridCell> route;
    std::set<std::pair<int, int>> links;
    for (qsizetype i = 0; i + 1 < cells.size(); i += 2) {
        route.push_back({cells[i], cells[i + 1]});
        if (cells[i] != cells[i + 1])
            links.emplace(std::min(cells[i], cells[i + 1]), std::max(cells[i], cells[i + 1]));
    }
    const QImage image = drawing::route::drawRoute(route);
    QCOMPARE(image.size(), QSize(227, 120));
    // Halfway between two points there is a line exactly when the route links them.
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const QPointF middle = (drawing::route::pointCentre(a) + drawing::route::pointCentre(b)) / 2;
            QVERIFY2(inkAround(image, middle) == (links.count({a, b}) > 0),
                     qPrintable(u"link %1-%2"_s.arg(a).arg(b)));
        }
    }
}

void TestRouteWindow::picturesAreTheDrawings()
{
    // The picture the window shows is the drawing of the default route itself.
    const QImage shown = Form5->Image2->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, drawing::route::drawRoute(DefaultRoute).convertToFormat(QImage::Format_RGB32));
    // The background covers its whole control; no part of the window is left bare.
    QCOMPARE(Form5->Image1->Picture().size(), QSize(1241, 697));
    QCOMPARE(Form5->Image1->geometry(), QRect(-448, -48, 1241, 697));
}

void TestRouteWindow::drawingFollowsTheGrid_data()
{
    QTest::addColumn<QStringList>("edits"); // "column,row=text", typed in this order
    QTest::addColumn<QString>("links");     // as the drawing's accessible name lists them
    QTest::newRow("default route") << QStringList() << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5"_s;
    QTest::newRow("a link one way") << QStringList{u"3,5=1"_s}
                                    << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 3→5"_s;
    QTest::newRow("one way of a link removed") << QStringList{u"2,5="_s}
                                               << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5; лише в один бік: 5→2"_s;
    QTest::newRow("a link removed both ways") << QStringList{u"2,5="_s, u"5,2=0"_s}
                                              << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5"_s;
    QTest::newRow("two links one way, against each other")
        << QStringList{u"1,3="_s, u"4,3="_s} << u"Зв'язки: 1–2, 1–4, 2–5, 4–5; лише в один бік: 3→1, 3→4"_s;
    // The search would refuse such a grid: a cell that is no number draws nothing.
    QTest::newRow("a bad cell") << QStringList{u"1,2=x"_s}
                                << u"Зв'язки: 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 2→1"_s;
    QTest::newRow("a space after the digit") << QStringList{u"4,5=1 "_s}
                                             << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4; лише в один бік: 5→4"_s;
    QTest::newRow("negative and hexadecimal") << QStringList{u"3,5=-1"_s, u"5,3=$a"_s}
                                              << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 3–5, 4–5"_s;
    QTest::newRow("the diagonal") << QStringList{u"3,3=1"_s, u"4,4=7"_s, u"1,1=0"_s}
                                  << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5"_s;
    QStringList all;
    for (int col = 1; col <= 5; ++col)
        for (int row = 1; row <= 5; ++row)
            if (!isDefaultCell(col, row))
                all << u"%1,%2=1"_s.arg(col).arg(row);
    QTest::newRow("all cells set") << all
                                   << u"Зв'язки: 1–2, 1–3, 1–4, 1–5, 2–3, 2–4, 2–5, 3–4, 3–5, 4–5"_s;
    QStringList none;
    for (const GridCell &cell : DefaultRoute)
        none << u"%1,%2=0"_s.arg(cell.column).arg(cell.row);
    QTest::newRow("no links") << none << u"Зв'язків немає"_s;
}

void TestRouteWindow::drawingFollowsTheGrid()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, links);
    typeEdits(edits);

    // The links the window drew its picture from, and how it names them.
    const RouteLinks shown = Form5->ShownLinks();
    QCOMPARE(LinksText(shown), links);
    QAccessibleInterface *drawing = QAccessible::queryAccessibleInterface(Form5->Image2);
    QVERIFY(drawing);
    QCOMPARE(drawing->text(QAccessible::Name), u"Схема маршруту. "_s + links);
    QVERIFY(Form5->TakenSteps().empty());

    // And its pixels: a line halfway between two points exactly when they are
    // linked, an arrowhead at the end a link leads to when it runs one way only.
    const QImage image = shownDrawing();
    QCOMPARE(image.size(), QSize(227, 120));
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const QString pair = u"%1-%2"_s.arg(a).arg(b);
            QVERIFY2(inkAround(image, middle(a, b)) == shown.joins(a, b), qPrintable(u"line "_s + pair));
            QVERIFY2(!isRed(pixelAt(image, middle(a, b))), qPrintable(pair));
            for (const auto &[from, to] : {std::pair{a, b}, std::pair{b, a}})
                QVERIFY2(arrowheadAt(image, from, to) == (shown.has(from, to) && !shown.has(to, from)),
                         qPrintable(u"arrowhead %1→%2"_s.arg(from).arg(to)));
        }
    }
}

void TestRouteWindow::untouchedWindowDrawsNothing()
{
    // Opened and not touched, the window shows the program's own picture, not a
    // drawing of its own.
    const QString designed = u":/pictures/route_drawing.png"_s;
    QCOMPARE(Form5->Image2->Picture().toImage().constBits(), image_store::embedded(designed).constBits());

    // A link taken away and given back: drawn anew, the default route is that
    // picture again, pixel for pixel.
    typeEdits({u"1,2=0"_s});
    QVERIFY(shownDrawing() != image_store::embedded(designed).convertToFormat(QImage::Format_RGB32));
    typeEdits({u"1,2=1"_s});
    QVERIFY(Form5->Image2->Picture().toImage().constBits() != image_store::embedded(designed).constBits());
    QCOMPARE(shownDrawing(), image_store::embedded(designed).convertToFormat(QImage::Format_RGB32));

    // Reopening restores the default cells and draws the route from them.
    typeEdits({u"2,5="_s, u"3,5=1"_s});
    testkit::click(Form5->Button1);
    openRouteWindow();
    QCOMPARE(LinksText(Form5->ShownLinks()),
             u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 3→5"_s);
    QVERIFY(arrowheadAt(shownDrawing(), 3, 5));
}

void TestRouteWindow::pathsFoundStandOutUntilTheNextEdit_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("taken"); // the links the paths took, as the drawing's name gives them
    QTest::newRow("default route, 1 to 5") << QStringList() << u"1"_s << u"5"_s
                                           << u"1–2, 1–3, 1–4, 2–5, 3–4, 4–5"_s;
    QTest::newRow("one way left, 1 to 5") << QStringList{u"2,5="_s} << u"1"_s << u"5"_s << u"1–3, 1–4, 3–4, 4–5"_s;
    QTest::newRow("a link one way taken") << QStringList{u"3,5=1"_s, u"1,2=0"_s, u"2,1=0"_s} << u"3"_s << u"5"_s
                                          << u"1–3, 1–4, 3–4, 3→5, 4–5"_s;
    QTest::newRow("not connected") << QStringList{u"2,5="_s, u"4,5="_s} << u"1"_s << u"5"_s << QString();
    QTest::newRow("start is the end") << QStringList() << u"3"_s << u"3"_s << QString();
}

void TestRouteWindow::pathsFoundStandOutUntilTheNextEdit()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, taken);
    typeEdits(edits);
    const RouteLinks links = Form5->ShownLinks();
    search(start, end);
    QVERIFY(m_program->dialogs.dialogs.empty());

    QCOMPARE(StepLinksText(links, Form5->TakenSteps()), taken);
    QCOMPARE(Form5->ShownLinks(), links);
    const QString name = QAccessible::queryAccessibleInterface(Form5->Image2)->text(QAccessible::Name);
    QCOMPARE(name, u"Схема маршруту. "_s + LinksText(links)
                       + (taken.isEmpty() ? QString() : u". Знайдені шляхи йдуть зв'язками: "_s + taken));
    // Those links stand out in red, the others stay black.
    QImage image = shownDrawing();
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
            if (links.joins(a, b))
                QVERIFY2(isRed(pixelAt(image, middle(a, b))) == Form5->TakenSteps().joins(a, b),
                         qPrintable(u"link %1-%2"_s.arg(a).arg(b)));

    // The next edit, even one that changes no link, and nothing stands out.
    typeEdits({u"3,3=1"_s});
    QVERIFY(Form5->TakenSteps().empty());
    QCOMPARE(Form5->ShownLinks(), links);
    image = shownDrawing();
    QCOMPARE(image, drawing::route::drawRoute(links).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form5->Image2)->text(QAccessible::Name),
             u"Схема маршруту. "_s + LinksText(links));

    // Nor after a search that fails on a conversion.
    search(start, end);
    QCOMPARE(StepLinksText(links, Form5->TakenSteps()), taken);
    search(u"1"_s, QString());
    QCOMPARE(m_program->dialogs.dialogs.size(), size_t(1));
    QVERIFY(Form5->TakenSteps().empty());
    QCOMPARE(shownDrawing(), drawing::route::drawRoute(links).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestRouteWindow)
#include "test_route_window.moc"
