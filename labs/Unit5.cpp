#include "Unit5.h"

#include "Unit1.h"
#include "accessible.h"
#include "fonts.h"
#include "route_drawing.h"
#include "route_search.h"

#include <QScopeGuard>

TForm5 *Form5 = nullptr;

namespace {
//! How long the typing must pause before a change of the links is told.
constexpr int LinkNewsDelay = 500;
} // namespace

TForm5::TForm5()
{
    setCaption(QStringLiteral("Пошук шляху на заданому маршруті"));
    setBorderStyle(TBorderStyle::bsSizeable);
    setBorderIcons(false);
    setClientSize(789, 486);
    setColor(clYellow);
    setPosition(TPosition::poDesigned, 160, 114);

    const QFont corsiva = fonts::make(fonts::monotypeCorsiva(), 21, fonts::BoldItalic);
    QWidget *c = client();

    // The photograph is larger than the window and placed up and to the left, so
    // the window shows a cut-out of it.
    Image1 = new TImage(c, -448, -48, 1241, 697);
    Image1->setPicture(QStringLiteral(":/pictures/route_background.png"));

    TLabel **labels[] = {&Label1, &Label2, &Label3};
    const struct {
        int left, top, width, height;
        QString caption;
    } labelDesigns[] = {
        {304, 176, 57, 25, QStringLiteral("Label1")},
        {120, 328, 139, 25, QStringLiteral("Точка початку")},
        {120, 376, 115, 25, QStringLiteral("Точка кінця")},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &d = labelDesigns[i];
        TLabel *label = new TLabel(c, d.left, d.top, d.width, d.height, d.caption);
        label->setTransparent(true);
        label->setFontColor(clYellow);
        label->setFont(corsiva);
        *labels[i] = label;
    }

    Image2 = new TImage(c, 80, 32, 289, 137);
    Image2->setPicture(QStringLiteral(":/pictures/route_drawing.png"));
    m_view = RouteView(Image2->devicePixelRatioF());

    Button1 = new TButton(c, 704, 456, 73, 25, QStringLiteral("Вихід"));
    Button1->setFont(corsiva);
    Button1->setFontColor(clWindowText);
    Button1->setOnClick(this, &TForm5::Button1Click);

    StringGrid1 = new TStringGrid(c, 112, 176, 153, 137);
    StringGrid1->setDimensions(6, 6);
    StringGrid1->setDefaultCellSize(24, 21);
    StringGrid1->setEditing(true);
    StringGrid1->setRangeSelect(true);
    StringGrid1->setColor(clInactiveCaption);
    StringGrid1->setFont(fonts::make(fonts::monotypeCorsiva(), 19, fonts::BoldItalic));
    StringGrid1->setFontColor(clBlack);
    StringGrid1->OnCellChange = [this](QObject *sender, int col, int row) { StringGrid1CellChange(sender, col, row); };

    // The two point boxes: flat, borderless, yellow on the highlight colour.
    Edit1 = new TEdit(c, 272, 336, 25, 31, QStringLiteral("Edit1"));
    Edit2 = new TEdit(c, 272, 376, 25, 31, QStringLiteral("Edit2"));
    for (TEdit *edit : {Edit1, Edit2}) {
        edit->setBorder(false);
        edit->setColor(clHighlight);
        edit->setFont(corsiva);
        edit->setFontColor(clYellow);
    }
    // The start box reads right to left but keeps its text at the left edge.
    Edit1->setLayoutDirection(Qt::RightToLeft);
    Edit1->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);

    Button2 = new TButton(c, 120, 424, 121, 33, QStringLiteral("Пошук"));
    Button2->setFont(corsiva);
    Button2->setFontColor(clWindowText);
    Button2->setOnClick(this, &TForm5::Button2Click);

    // For screen readers: the boxes are named by the labels beside them (the
    // buttons by their captions).
    StringGrid1->setAccessibleName(QStringLiteral("Матриця зв'язків маршруту"));
    Edit1->setAccessibleName(Label2->Caption());
    Edit2->setAccessibleName(Label3->Caption());
    Image1->setAccessibleName(QStringLiteral("Фон"));
    Image1->setAccessibleDescription(QStringLiteral("Поле соняшників під блакитним небом"));
    Image2->setAccessibleName(m_view.drawingName());
    Image2->setAccessibleDescription(
        QStringLiteral("П'ять пронумерованих точок, з'єднаних лініями за матрицею зв'язків; стрілка — зв'язок "
                       "лише в один бік; після пошуку зв'язки знайдених шляхів виділено червоним"));
    setTabOrderChain({Button1, StringGrid1, Edit1, Edit2, Button2});
    m_linkNews = new TTimer(this, LinkNewsDelay, false);
    m_linkNews->setOnTimer(this, &TForm5::announceLinkChanges);
    OnCreate = [this] { FormCreate(this); };
    OnActivate = [this] { FormActivate(this); };
}

void TForm5::Button1Click(QObject *)
{
    Form5->Hide();
    Form1->Show();
}

void TForm5::FormActivate(QObject *)
{
    // Drawn once, from the cells as the opening leaves them; restoring them is
    // no edit of the pupil's to tell.
    m_view.openingStarts();
    const auto drawOnce = qScopeGuard([this] {
        follow(m_view.openingEnds(cellLinks(), Image2->devicePixelRatioF()));
        m_linkNews->setEnabled(false);
    });
    for (int r = 1; r <= PointCount; ++r)
        StringGrid1->setCells(0, r, QString::number(r));
    for (int col = 1; col <= PointCount; ++col)
        StringGrid1->setCells(col, 0, QString::number(col));
    // Only the default route's cells: whatever the user typed elsewhere stays.
    for (const GridCell &cell : DefaultRoute)
        StringGrid1->setCells(cell.column, cell.row, QStringLiteral("1"));
}

void TForm5::Button2Click(QObject *)
{
    // An earlier result goes at once, also when a conversion below fails, and with
    // it the links its paths took.
    Label1->setCaption(QStringLiteral(" "));
    m_view.searchStarts();
    const auto redraw = qScopeGuard([this] { showRoute(); });
    const LinkMatrix adjacency =
        ReadAdjacency([this](int column, int row) { return StringGrid1->Cells(column, row); });
    const std::int32_t start = StrictInt(Edit1->Text());
    const std::int32_t end = StrictInt(Edit2->Text());
    // The search refuses a start outside the route before the label is shown, so
    // such a start leaves the label as a conversion error does.
    const std::vector<RoutePath> paths = FindRoutes(adjacency, start, end);
    Label1->setVisible(true);
    Label1->setCaption(RouteText(paths));
    m_view.searchFound(paths);
    // An edit not yet told is told first, in the same announcement, so that
    // neither cuts the other off.
    if (m_view.newsPending())
        announceLinkChanges(this);
    // The label is away from the focus, where a screen reader would not look.
    accessibility::announce(this, Label1->ShownText());
}

void TForm5::FormCreate(QObject *)
{
    Label1->setVisible(false);
    Edit1->clear();
    Edit2->clear();
}

void TForm5::StringGrid1CellChange(QObject *, int, int)
{
    if (m_view.cellChanged())
        showRoute();
}

void TForm5::showRoute()
{
    follow(m_view.show(cellLinks(), Image2->devicePixelRatioF()));
}

RouteLinks TForm5::cellLinks() const
{
    return DrawnLinks([this](int column, int row) { return StringGrid1->Cells(column, row); });
}

void TForm5::follow(RouteView::Update update)
{
    if (update.restartPause) {
        m_linkNews->setEnabled(false);
        m_linkNews->setEnabled(true);
    }
    if (!update.redraw)
        return;
    Image2->setPicture(QPixmap::fromImage(
        drawing::route::drawRoute(m_view.shownLinks(), m_view.shownTaken(), m_view.shownRatio())));
    Image2->setAccessibleName(m_view.drawingName());
}

void TForm5::announceLinkChanges(QObject *)
{
    m_linkNews->setEnabled(false);
    accessibility::announce(this, m_view.takeNews());
}
