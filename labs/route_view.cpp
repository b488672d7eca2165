/*
 * Tracks the links in two copies, as drawn and as last told. Path steps wait in m_taken until
 * show() finds a difference in links, steps or ratio, stores all three as shown and asks for a
 * redraw. The told copy catches up only in takeNews() and openingEnds().
 */
#include "route_view.h"

// m_heardLinks can copy m_shownLinks because that member is declared, and so initialised, first.
RouteView::RouteView(qreal ratio)
    : m_shownLinks(LinksOf(DefaultRoute)), m_shownRatio(ratio), m_heardLinks(m_shownLinks)
{
}

void RouteView::openingStarts()
{
    m_opening = true;
}

RouteView::Update RouteView::openingEnds(const RouteLinks &links, qreal ratio)
{
    m_opening = false;
    Update update = show(links, ratio);
    // Must follow show(), which sets this flag and m_newsPending when the links differ.
    update.restartPause = false;
    m_newsPending = false;
    m_heardLinks = m_shownLinks;
    return update;
}

bool RouteView::cellChanged()
{
    m_taken = RouteLinks();
    return !m_opening;
}

void RouteView::searchStarts()
{
    m_taken = RouteLinks();
}

void RouteView::searchFound(const std::vector<RoutePath> &paths)
{
    m_taken = StepsOf(paths);
}

RouteView::Update RouteView::show(const RouteLinks &links, qreal ratio)
{
    Update update;
    if (links == m_shownLinks && m_taken == m_shownTaken && ratio == m_shownRatio)
        return update;
    if (links != m_shownLinks) {
        // Told once the typing pauses; every change until then starts the pause again.
        update.restartPause = true;
        m_newsPending = true;
    }
    update.redraw = true;
    m_shownLinks = links;
    m_shownTaken = m_taken;
    m_shownRatio = ratio;
    return update;
}

QString RouteView::drawingName() const
{
    QString name = QStringLiteral("Схема маршруту. ") + LinksText(m_shownLinks);
    const QString taking = StepLinksText(m_shownLinks, m_shownTaken);
    if (!taking.isEmpty())
        name += QStringLiteral(". Знайдені шляхи йдуть зв'язками: ") + taking;
    return name;
}

QString RouteView::takeNews()
{
    m_newsPending = false;
    // Compares with the links last told, not last drawn: 1–2 removed and restored within one pause
    // gives an empty text.
    const QString text = LinkChangeText(m_heardLinks, m_shownLinks);
    m_heardLinks = m_shownLinks;
    return text;
}
