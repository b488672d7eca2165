#pragma once
// TShape: a rectangle or rounded rectangle drawn on its window with a pen outline
// and a brush fill. A hatched brush draws only its lines, so what lies below the
// shape shows between them. The shape takes the mouse presses made on its
// rectangle, so a control lying under it cannot be picked up there.

#include "control.h"

enum class TShapeType { stRectangle, stRoundRect };
enum class TBrushStyle { bsSolid, bsClear, bsFDiagonal };

class TShape : public TGraphicControl
{
    Q_OBJECT
public:
    TShape(QWidget *parent, int left, int top, int width, int height);

    void setShape(TShapeType shape);
    TShapeType Shape() const { return m_shape; }
    void setPenColor(TColor color);
    TColor PenColor() const { return m_penColor; }
    void setBrushColor(TColor color);
    TColor BrushColor() const { return m_brushColor; }
    void setBrushStyle(TBrushStyle style);
    TBrushStyle BrushStyle() const { return m_brushStyle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TShapeType m_shape = TShapeType::stRectangle;
    TColor m_penColor = clBlack;
    TColor m_brushColor = clWhite;
    TBrushStyle m_brushStyle = TBrushStyle::bsSolid;
};
