// The route window's drawing rules without the window: scripts of openings,
// edits, searches and pauses in the typing, each step with what the window is
// told to do (draw anew, start the pause before an edit is told) or what a screen
// reader then hears, and the drawing's name at the end.

#include "route_view.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

//! The window as the script sees it: the links its cells give, and its screen.
struct Window {
    // The three starting values must agree: the view begins with the default route at ratio 1, so
    // a new Window has nothing to draw until a step changes something.
    RouteView view{1};
    RouteLinks links = LinksOf(DefaultRoute);
    qreal ratio = 1;
};

// Gives "draw" or "keep", with " pause" added when the pause is to be restarted; the scripts
// compare these words.
QString said(RouteView::Update update)
{
    return QString(update.redraw ? u"draw"_s : u"keep"_s) + (update.restartPause ? u" pause"_s : QString());
}

LinkMatrix matrixOf(const RouteLinks &links)
{
    // Row 0 and column 0 stay zero because points are counted from 1.
    LinkMatrix matrix{};
    for (int from = 1; from <= PointCount; ++from)
        for (int to = 1; to <= PointCount; ++to)
            matrix[std::size_t(from)][std::size_t(to)] = links.has(from, to) ? 1 : 0;
    return matrix;
}

//! Runs one step of a script on \a w and says what came of it:
//!   "open"         the window opens: the default route's cells are written again
//!   "+35", "-25"   a cell edit that gives or takes the link 3→5, 2→5
//!   "=12"          a cell edit that leaves the links as they are
//!   "search 1 5"   a search from 1 to 5; "fail": one that fails on a conversion
//!   "ratio 2"      the window moves to a screen of that device pixel ratio
//!   "pause"        the typing pauses: what the screen reader is told
//!   "pending?"     whether an edit waits to be told
QString step(Window &w, const QString &text)
{
    const QStringList words = text.split(u' ');
    // For an edit the verb is the whole word: in "+35" character 0 is the kind of edit, 1 the
    // point left and 2 the point entered, so a point must be a single digit.
    const QString &verb = words[0];
    if (verb == u"open") {
        w.view.openingStarts();
        for (const GridCell &cell : DefaultRoute) {
            // Between openingStarts() and openingEnds() the view must answer false to each cell
            // change, or it would draw half-written grids. The text returned here matches no
            // expected outcome and so fails the script.
            if (w.view.cellChanged())
                return u"drawn while the opening writes"_s;
            // Opening only adds links. One typed outside the default route, such as 3→5, is still
            // there afterwards.
            w.links.set(cell.column, cell.row);
        }
        return said(w.view.openingEnds(w.links, w.ratio));
    }
    if (verb[0] == u'+' || verb[0] == u'-' || verb[0] == u'=') {
        // The view is told of the edit before the links are passed to show(). This call comes for
        // "=" edits too, and it is what ends the marking of found paths when no link has changed.
        if (!w.view.cellChanged())
            return u"held"_s;
        if (verb[0] != u'=')
            w.links.set(verb[1].digitValue(), verb[2].digitValue(), verb[0] == u'+');
        return said(w.view.show(w.links, w.ratio));
    }
    if (verb == u"search") {
        w.view.searchStarts();
        // The order matters: searchStarts() gives up the earlier paths, searchFound() hands over
        // the new ones, and only show() compares the result with what is drawn.
        w.view.searchFound(FindRoutes(matrixOf(w.links), words[1].toInt(), words[2].toInt()));
        return said(w.view.show(w.links, w.ratio));
    }
    if (verb == u"fail") {
        // A search that fails never reaches searchFound(), so the following show() draws without
        // the earlier paths.
        w.view.searchStarts();
        return said(w.view.show(w.links, w.ratio));
    }
    if (verb == u"ratio") {
        w.ratio = words[1].toDouble();
        return said(w.view.show(w.links, w.ratio));
    }
    if (verb == u"pause") {
        // takeNews() has to clear the pending state itself, which the next line checks at once.
        // Changes that cancelled out give "told: " with nothing after it.
        const QString news = w.view.takeNews();
        return w.view.newsPending() ? u"still pending"_s : u"told: "_s + news;
    }
    if (verb == u"pending?")
        return w.view.newsPending() ? u"pending"_s : u"nothing pending"_s;
    // A mistyped step comes back as an outcome, so it shows up in the comparison instead of being
    // skipped.
    return u"unknown step "_s + text;
}

const QString defaultLinks = u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5"_s;

} // namespace

class TestRouteView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void untouchedShowsTheDefaultRoute();
    void eachStepSaysWhatToDo_data();
    void eachStepSaysWhatToDo();
    void drawingIsNamedByWhatItShows_data();
    void drawingIsNamedByWhatItShows();
};

void TestRouteView::untouchedShowsTheDefaultRoute()
{
    // No show() is called here: the constructor alone must set the default links, the given ratio
    // and an empty set of marked links.
    const RouteView view(2);
    QCOMPARE(view.shownLinks(), LinksOf(DefaultRoute));
    QVERIFY(view.shownTaken().empty());
    QCOMPARE(view.shownRatio(), 2.0);
    QVERIFY(!view.newsPending());
    QCOMPARE(view.drawingName(), u"Схема маршруту. "_s + defaultLinks);
}

void TestRouteView::eachStepSaysWhatToDo_data()
{
    // "steps" and "outcomes" run in parallel, with one outcome for each step, so both lists must
    // have the same length.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QString>("shown"); // the links drawn at the end
    QTest::addColumn<QString>("taken"); // those that stand out at the end

    QTest::newRow("an untouched opening draws nothing")
        << QStringList{u"open"_s, u"pending?"_s} << QStringList{u"keep"_s, u"nothing pending"_s} << defaultLinks
        << QString();
    QTest::newRow("an edit that gives a link is drawn and told after the pause")
        << QStringList{u"+35"_s, u"pending?"_s, u"pause"_s, u"pending?"_s}
        << QStringList{u"draw pause"_s, u"pending"_s, u"told: Зв'язок 3→5 лише в один бік"_s, u"nothing pending"_s}
        << defaultLinks + u"; лише в один бік: 3→5"_s << QString();
    // The second edit changes no link, so it neither draws nor restarts the pause, but the news of
    // the first edit still waits.
    QTest::newRow("a cell typed digit by digit is drawn and told once")
        << QStringList{u"+35"_s, u"=35"_s, u"pause"_s}
        << QStringList{u"draw pause"_s, u"keep"_s, u"told: Зв'язок 3→5 лише в один бік"_s}
        << defaultLinks + u"; лише в один бік: 3→5"_s << QString();
    // The news follows the order of the pairs and not of the typing: 2–5 is told before 3–5
    // although 3→5 was given first.
    QTest::newRow("every change restarts the pause, which tells them together")
        << QStringList{u"+35"_s, u"-25"_s, u"pause"_s}
        << QStringList{u"draw pause"_s, u"draw pause"_s,
                       u"told: Зв'язок 5→2 лише в один бік; зв'язок 3→5 лише в один бік"_s}
        << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5; лише в один бік: 5→2, 3→5"_s << QString();
    // News is the difference between the links last told and the links now. Taking 2→5 and giving
    // it back draws twice and restarts the pause twice, yet leaves nothing to say.
    QTest::newRow("a link taken and given back before the pause tells nothing")
        << QStringList{u"-25"_s, u"+25"_s, u"pause"_s} << QStringList{u"draw pause"_s, u"draw pause"_s, u"told: "_s}
        << defaultLinks << QString();
    // Each telling becomes the base for the next. After 3→5 has been told, adding 5→3 is told as
    // 3–5 in both directions, and a further pause has nothing left.
    QTest::newRow("each pause tells what changed since the last")
        << QStringList{u"+35"_s, u"pause"_s, u"+53"_s, u"pause"_s, u"pause"_s}
        << QStringList{u"draw pause"_s, u"told: Зв'язок 3→5 лише в один бік"_s, u"draw pause"_s,
                       u"told: Зв'язок 3–5 в обидва боки"_s, u"told: "_s}
        << u"Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 3–5, 4–5"_s << QString();
    QTest::newRow("an edit that changes no link draws nothing")
        << QStringList{u"=12"_s, u"pending?"_s} << QStringList{u"keep"_s, u"nothing pending"_s} << defaultLinks
        << QString();
    // The opening brings back 1–2 and so draws, but it also drops the news of the two edits before
    // it and asks for no pause.
    QTest::newRow("the opening draws the restored links and tells nothing of them")
        << QStringList{u"-12"_s, u"-21"_s, u"open"_s, u"pending?"_s, u"pause"_s}
        << QStringList{u"draw pause"_s, u"draw pause"_s, u"draw"_s, u"nothing pending"_s, u"told: "_s}
        << defaultLinks << QString();
    QTest::newRow("the opening keeps links typed outside the default route")
        << QStringList{u"+35"_s, u"open"_s} << QStringList{u"draw pause"_s, u"keep"_s}
        << defaultLinks + u"; лише в один бік: 3→5"_s << QString();
    // The first "=33" draws because the marks go away, the second has nothing to remove. Neither
    // changes a link, so no news waits.
    QTest::newRow("found paths stand out until the next edit, even one that changes no link")
        << QStringList{u"search 1 5"_s, u"=33"_s, u"=33"_s, u"pending?"_s}
        << QStringList{u"draw"_s, u"draw"_s, u"keep"_s, u"nothing pending"_s} << defaultLinks << QString();
    QTest::newRow("found paths stand out until a search fails")
        << QStringList{u"search 1 5"_s, u"fail"_s} << QStringList{u"draw"_s, u"draw"_s} << defaultLinks << QString();
    // Starting the second search drops the marks, but nothing is drawn until show(). By then the
    // same links are marked again, so the drawing is kept.
    QTest::newRow("the same paths found again draw nothing new")
        << QStringList{u"search 1 5"_s, u"search 1 5"_s} << QStringList{u"draw"_s, u"keep"_s} << defaultLinks
        << u"1–2, 1–3, 1–4, 2–5, 3–4, 4–5"_s;
    // From 3 to 3 the result is the single point 3, which has no steps, so no link stands out and
    // the earlier marks go.
    QTest::newRow("a search that finds no path takes the earlier paths away")
        << QStringList{u"search 1 5"_s, u"search 3 3"_s} << QStringList{u"draw"_s, u"draw"_s} << defaultLinks
        << QString();
    QTest::newRow("a search that finds no path draws nothing")
        << QStringList{u"search 3 3"_s} << QStringList{u"keep"_s} << defaultLinks << QString();
    // Without 2→5 the paths are 1 3 4 5 and 1 4 5, hence the four marked links. The search draws
    // without restarting the pause, and the edit's news is kept.
    QTest::newRow("a search leaves an edit's news waiting for its pause")
        << QStringList{u"-25"_s, u"search 1 5"_s, u"pending?"_s, u"pause"_s}
        << QStringList{u"draw pause"_s, u"draw"_s, u"pending"_s, u"told: Зв'язок 5→2 лише в один бік"_s}
        << u"Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5; лише в один бік: 5→2"_s << u"1–3, 1–4, 3–4, 4–5"_s;
    // The paths are 3 1 4 5, 3 4 5 and 3 5. A link open both ways is named with a dash even when
    // walked in one direction, as 3→1 is; only the one-way link 3→5 gets an arrow.
    QTest::newRow("a link one way is taken as it runs")
        << QStringList{u"+35"_s, u"-12"_s, u"-21"_s, u"search 3 5"_s}
        << QStringList{u"draw pause"_s, u"draw pause"_s, u"draw pause"_s, u"draw"_s}
        << u"Зв'язки: 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 3→5"_s << u"1–3, 1–4, 3–4, 3→5, 4–5"_s;
    QTest::newRow("another screen draws anew, once")
        << QStringList{u"ratio 2"_s, u"ratio 2"_s, u"pending?"_s}
        << QStringList{u"draw"_s, u"keep"_s, u"nothing pending"_s} << defaultLinks << QString();
}

void TestRouteView::eachStepSaysWhatToDo()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, outcomes);
    QFETCH(QString, shown);
    QFETCH(QString, taken);
    Window w;
    QStringList seen;
    for (const QString &s : steps)
        seen << step(w, s);
    QCOMPARE(seen, outcomes);
    // Holds only if the last change of links in the script was also shown, so the view must never
    // lag behind the window at the end.
    QCOMPARE(w.view.shownLinks(), w.links);
    QCOMPARE(LinksText(w.view.shownLinks()), shown);
    // The shown links are passed along because they decide whether a marked step is written with a
    // dash or an arrow.
    QCOMPARE(StepLinksText(w.view.shownLinks(), w.view.shownTaken()), taken);
    QCOMPARE(w.view.shownRatio(), w.ratio);
}

void TestRouteView::drawingIsNamedByWhatItShows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::newRow("untouched") << QStringList() << u"Схема маршруту. "_s + defaultLinks;
    QTest::newRow("a link one way") << QStringList{u"+35"_s}
                                    << u"Схема маршруту. "_s + defaultLinks + u"; лише в один бік: 3→5"_s;
    // The second sentence of the name appears only while links are marked; the rows below, with an
    // edit after the search or a path of one point, go without it.
    QTest::newRow("paths found") << QStringList{u"-25"_s, u"search 1 5"_s}
                                 << u"Схема маршруту. Зв'язки: 1–2, 1–3, 1–4, 3–4, 4–5; лише в один бік: 5→2. "
                                    u"Знайдені шляхи йдуть зв'язками: 1–3, 1–4, 3–4, 4–5"_s;
    QTest::newRow("paths found, then an edit") << QStringList{u"search 1 5"_s, u"=11"_s}
                                               << u"Схема маршруту. "_s + defaultLinks;
    QTest::newRow("no path found") << QStringList{u"search 3 3"_s} << u"Схема маршруту. "_s + defaultLinks;
    // Builds one "-" step for each default cell off the diagonal, such as "-12" for column 1, row
    // 2. Both directions of a pair are separate cells, so together the steps empty the route.
    QStringList none;
    for (const GridCell &cell : DefaultRoute)
        if (cell.column != cell.row)
            none << u"-%1%2"_s.arg(cell.column).arg(cell.row);
    QTest::newRow("no links") << none << u"Схема маршруту. Зв'язків немає"_s;
}

void TestRouteView::drawingIsNamedByWhatItShows()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    Window w;
    for (const QString &s : steps)
        QVERIFY(!step(w, s).startsWith(u"unknown"_s));
    QCOMPARE(w.view.drawingName(), name);
}

QTEST_APPLESS_MAIN(TestRouteView)
#include "test_route_view.moc"
