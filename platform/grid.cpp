#include "grid.h"

#include "control.h"
#include "dispatch.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// Line colours of the grid: black between fixed cells, silver between the others
// (gray when the grid itself is silver, so the lines still show).
constexpr TColor FixedLineColor = clBlack;
constexpr TColor LineColor = clSilver;
constexpr TColor BevelLight = clBtnHighlight;
constexpr TColor BevelShadow = qRgb(160, 160, 160);
constexpr TColor HighlightText = clWhite;
// Text starts this far in from a cell's left edge.
constexpr int TextInset = 2;

// Draws the cells and makes the in-place editor. Each cell's section holds the
// cell and, at its right and bottom edge, its one-pixel grid line.
class GridDelegate final : public QStyledItemDelegate
{
public:
    explicit GridDelegate(TStringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int col = index.column();
        const int row = index.row();
        const bool fixed = m_grid->isFixed(col, row);
        const QRect section = option.rect;
        const QRect cell = section.adjusted(0, 0, -1, -1);

        QColor back(fixed ? m_grid->FixedColor() : m_grid->Color());
        QColor text(m_grid->FontColor());
        const bool focused = !fixed && (option.state & QStyle::State_HasFocus) && m_grid->hasFocus();
        const bool selected = !fixed && (option.state & QStyle::State_Selected);
        // The focused cell of a focused grid keeps its colours and gets a focus
        // frame; every other selected cell is highlighted.
        if (selected && !focused) {
            back = QColor(clHighlight);
            text = QColor(HighlightText);
        }
        p->save();
        p->fillRect(cell, back);

        const QColor line(fixed ? FixedLineColor : (m_grid->Color() == clSilver ? clGray : LineColor));
        p->setPen(line);
        p->drawLine(section.topRight(), section.bottomRight());
        p->drawLine(section.bottomLeft(), section.bottomRight());

        if (fixed) {
            // A raised edge inside each header cell.
            p->setPen(QColor(BevelLight));
            p->drawLine(cell.topLeft(), cell.topRight());
            p->drawLine(cell.topLeft(), cell.bottomLeft());
            p->setPen(QColor(BevelShadow));
            p->drawLine(cell.bottomLeft(), cell.bottomRight());
            p->drawLine(cell.topRight(), cell.bottomRight());
        }

        p->setClipRect(cell);
        p->setFont(option.font);
        p->setPen(text);
        // Capitals and digits sit in the middle of the cell, whatever the ascent of
        // the font that stands in for the designed one.
        const QFontMetrics fm(option.font);
        const int baseline = cell.top() + (cell.height() + fm.capHeight()) / 2;
        p->drawText(QPoint(cell.left() + TextInset, baseline), index.data(Qt::DisplayRole).toString());
        p->restore();

        if (focused) {
            p->save();
            QPen pen(QColor(m_grid->FontColor()), 1, Qt::DotLine);
            p->setPen(pen);
            p->drawRect(cell.adjusted(0, 0, -1, -1));
            p->restore();
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setTextMargins(TextInset - 1, 0, 0, 0);
        editor->setFont(m_grid->font());
        QPalette pal = editor->palette();
        pal.setColor(QPalette::Base, QColor(m_grid->Color()));
        pal.setColor(QPalette::Text, QColor(m_grid->FontColor()));
        editor->setPalette(pal);
        // What the user types is the cell's text at once, not when the editor
        // closes: a search started while the editor is still open reads it.
        // (createEditor is const, the signal is not.)
        auto *self = const_cast<GridDelegate *>(this);
        QObject::connect(editor, &QLineEdit::textEdited, self, [self, editor] { Q_EMIT self->commitData(editor); });
        return editor;
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Tab and Shift+Tab leave the grid from the in-place editor too, for the
        // window's next or previous control, as they do from a cell: the item
        // view's own answer would open the next cell's editor instead, so a
        // keyboard user typing into a cell could never tab out of the grid.
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (auto *editor = qobject_cast<QWidget *>(object)) {
                    Q_EMIT commitData(editor);
                    Q_EMIT closeEditor(editor, NoHint);
                    m_grid->leaveByTab(key->key() == Qt::Key_Tab);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Called again after every commit: leave an editor that already shows the
        // cell's text alone, so its cursor stays where the user is typing.
        auto *lineEdit = static_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (lineEdit->text() != text)
            lineEdit->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString text = static_cast<QLineEdit *>(editor)->text();
        if (model->data(index, Qt::EditRole).toString() != text)
            model->setData(index, text, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
    }

private:
    TStringGrid *m_grid;
};

//! A cell that a screen reader speaks also when it is empty.
class GridCell final : public QTableWidgetItem
{
public:
    QTableWidgetItem *clone() const override { return new GridCell(*this); }

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole && text().isEmpty())
            return TStringGrid::EmptyCellName;
        return QTableWidgetItem::data(role);
    }
};

} // namespace

const QString TStringGrid::EmptyCellName = QStringLiteral("порожньо");

TStringGrid::TStringGrid(QWidget *parent, int left, int top, int width, int height)
    : QTableWidget(parent)
{
    controls::place(this, left, top, width, height);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false); // the delegate draws the lines, fixed ones in their own colour
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setWordWrap(false);
    // Tab leaves the grid for the next control, as in a form's tab order.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridDelegate(this));
    setItemPrototype(new GridCell);
    setColor(m_color);
    setDimensions(5, 5);
    setDefaultCellSize(64, 24);
    connect(this, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (OnCellChange && !isFixed(col, row))
            dispatch::guarded([&] { OnCellChange(this, col, row); });
    });
}

void TStringGrid::setDimensions(int colCount, int rowCount)
{
    setColumnCount(std::max(colCount, FixedCols));
    setRowCount(std::max(rowCount, FixedRows));
    applyItemFlags();
    if (currentColumn() < FixedCols || currentRow() < FixedRows)
        setCurrentCell(FixedCols, FixedRows);
}

void TStringGrid::setDefaultCellSize(int colWidth, int rowHeight)
{
    // Each section is the cell plus its grid line.
    horizontalHeader()->setDefaultSectionSize(colWidth + 1);
    verticalHeader()->setDefaultSectionSize(rowHeight + 1);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, colWidth + 1);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, rowHeight + 1);
}

QTableWidgetItem *TStringGrid::ensureItem(int col, int row)
{
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        cell = new GridCell;
        cell->setFlags(isFixed(col, row) ? Qt::ItemIsEnabled
                                         : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        setItem(row, col, cell);
    }
    return cell;
}

void TStringGrid::applyItemFlags()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            ensureItem(c, r);
    for (int c = 0; c < columnCount(); ++c)
        updateHeader(c, 0);
    for (int r = 0; r < rowCount(); ++r)
        updateHeader(0, r);
}

void TStringGrid::updateHeader(int col, int row)
{
    // The view's own headers stay hidden (the fixed cells are drawn instead), but
    // they are what Qt gives screen readers as a cell's column and row: they
    // carry the fixed cells' texts, not the section numbers Qt would count.
    if (row < FixedRows) {
        QString text;
        for (int r = 0; r < FixedRows; ++r)
            text += Cells(col, r);
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
        horizontalHeaderItem(col)->setText(text);
    }
    if (col < FixedCols) {
        QString text;
        for (int c = 0; c < FixedCols; ++c)
            text += Cells(c, row);
        if (!verticalHeaderItem(row))
            setVerticalHeaderItem(row, new QTableWidgetItem);
        verticalHeaderItem(row)->setText(text);
    }
}

QString TStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::setCells(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem *cell = ensureItem(col, row);
    if (cell->text() != text) {
        cell->setText(text);
        if (isFixed(col, row))
            updateHeader(col, row);
    }
}

void TStringGrid::setEditing(bool editing)
{
    m_editing = editing;
    // A click on the current cell opens the editor at once (see mouseReleaseEvent):
    // the view's own delayed opening would drop the keys typed in the meantime.
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::setRangeSelect(bool rangeSelect)
{
    setSelectionMode(rangeSelect ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

void TStringGrid::setColor(TColor color)
{
    m_color = color;
    // What lies beyond the last cells shows the grid's colour too.
    controls::setRoleColor(this, QPalette::Base, color);
    controls::setRoleColor(viewport(), QPalette::Base, color);
    viewport()->update();
}

void TStringGrid::setFontColor(TColor color)
{
    m_fontColor = color;
    viewport()->update();
}

void TStringGrid::setCurrentCell(int col, int row)
{
    if (isFixed(col, row) || col >= columnCount() || row >= rowCount())
        return;
    QTableWidget::setCurrentCell(row, col, QItemSelectionModel::ClearAndSelect);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    const QRect r = visualRect(model()->index(row, col));
    return r.adjusted(0, 0, -1, -1);
}

QModelIndex TStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // The keyboard never lands on a header cell: it stops at the first ordinary one.
    const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!next.isValid())
        return next;
    return model()->index(std::max(next.row(), FixedRows), std::max(next.column(), FixedCols));
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    // A click on a header cell does nothing: it is neither selected nor current.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && isFixed(index.column(), index.row())) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    m_pressedOnCurrent = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && index.isValid() && index == currentIndex() && state() != EditingState;
    QTableWidget::mousePressEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    const bool pressedOnCurrent = std::exchange(m_pressedOnCurrent, false);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (m_editing && pressedOnCurrent && event->button() == Qt::LeftButton && index == currentIndex()
        && state() != EditingState)
        edit(index);
}

void TStringGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging a range over the headers keeps to the first ordinary row and column.
    QPointF pos = event->position();
    if (columnCount() > FixedCols && rowCount() > FixedRows) {
        pos.setX(std::max<qreal>(pos.x(), columnViewportPosition(FixedCols)));
        pos.setY(std::max<qreal>(pos.y(), rowViewportPosition(FixedRows)));
    }
    if (pos == event->position())
        return QTableWidget::mouseMoveEvent(event);
    QMouseEvent clamped(event->type(), pos, event->scenePosition(), event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers());
    QTableWidget::mouseMoveEvent(&clamped);
    event->setAccepted(clamped.isAccepted());
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    // Backspace and Delete open the editor too (the view leaves them alone), and
    // reach it with the text selected: the cell empties.
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (erase && m_editing && state() != EditingState && event->modifiers() == Qt::NoModifier
        && edit(currentIndex(), AnyKeyPressed, event))
        return;
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Text from an input method (an on-screen keyboard, an emoji picker, a
    // compose sequence) on a cell without an editor opens the editor like a typed
    // key, but the view would not pass the text on: it would be lost. It goes
    // into the new editor, replacing the selected cell text as a key does.
    if (m_editing && state() != EditingState && !event->commitString().isEmpty()
        && edit(currentIndex(), AnyKeyPressed, event)) {
        if (QWidget *editor = focusWidget(); editor && editor != this) {
            QCoreApplication::sendEvent(editor, event);
            return;
        }
    }
    QTableWidget::inputMethodEvent(event);
}

void TStringGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    // When no more than the last grid line is cut off, there is nothing to scroll
    // to: selecting a cell of the last column or turning the wheel must not shift
    // the headers by that pixel.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        if (bar->maximum() <= 1)
            bar->setRange(0, 0);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && isFixed(index.column(), index.row())) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}
