#pragma once
// TStringGrid: a grid of text cells addressed as (column, row), with one fixed
// header row and one fixed header column that the user can neither select nor
// edit. Column and row sizes are the default ones (each plus a one-pixel grid
// line), lines run between all cells, fixed ones included.
// With editing on, a cell is edited in place: typing on the current cell (or a
// double click, or F2) opens an editor over it with the cell's text selected, so
// a typed character replaces the text and Backspace or Delete empties it. Every
// change the user types is the cell's text at once, before any confirming key.
// With range selection on, dragging the mouse (or Shift with the arrows) selects
// a rectangle of cells.
// A handler may follow every change of a cell's text in the non-fixed area,
// whether typed or set.
// To a screen reader the fixed cells are the headers: each cell is named with
// the texts of its column's and its row's fixed cell, and an empty cell is
// spoken as such.

#include "colors.h"

#include <QTableWidget>

#include <functional>

class TStringGrid : public QTableWidget
{
    Q_OBJECT
public:
    TStringGrid(QWidget *parent, int left, int top, int width, int height);

    //! Number of columns and rows, fixed ones included.
    void setDimensions(int colCount, int rowCount);
    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;

    //! Size of every cell, without its grid line.
    void setDefaultCellSize(int colWidth, int rowHeight);

    //! The text of cell (\a col, \a row); empty outside the grid.
    QString Cells(int col, int row) const;
    //! Sets a cell's text; a cell outside the grid is ignored.
    void setCells(int col, int row, const QString &text);

    //! Cells of the non-fixed area can be edited in place.
    void setEditing(bool editing);
    //! A rectangle of cells can be selected; otherwise one cell at a time.
    void setRangeSelect(bool rangeSelect);

    //! Colour of the non-fixed cells.
    void setColor(TColor color);
    TColor Color() const { return m_color; }
    TColor FixedColor() const { return m_fixedColor; }
    void setFontColor(TColor color);
    TColor FontColor() const { return m_fontColor; }

    //! The cell the keyboard works on; never a fixed one.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    //! Makes (\a col, \a row) the current, selected cell; fixed cells are refused.
    void setCurrentCell(int col, int row);

    //! Where cell (\a col, \a row) lies, its grid lines excluded, in the
    //! coordinates of viewport(), which receives the mouse.
    QRect CellRect(int col, int row) const;

    bool isFixed(int col, int row) const { return col < FixedCols || row < FixedRows; }

    //! Runs (guarded) after the text of a non-fixed cell changed, by typing or by
    //! setCells, with the cell's column and row.
    using CellHandler = std::function<void(QObject *sender, int col, int row)>;
    CellHandler OnCellChange;

    //! Moves the keyboard focus on from the grid to the window's next control
    //! (\a next) or its previous one, as Tab and Shift+Tab do.
    void leaveByTab(bool next) { focusNextPrevChild(next); }

    //! What a screen reader says for an empty cell.
    static const QString EmptyCellName;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void updateGeometries() override;

private:
    QTableWidgetItem *ensureItem(int col, int row);
    //! Gives the hidden header section of a fixed cell's column or row its text.
    void updateHeader(int col, int row);
    void applyItemFlags();

    bool m_editing = false;
    bool m_pressedOnCurrent = false;
    TColor m_color = clWhite;
    TColor m_fixedColor = clBtnFace;
    TColor m_fontColor = clWindowText;
};
