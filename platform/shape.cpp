#include "shape.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TShape::TShape(QWidget *parent, int left, int top, int width, int height)
    : TGraphicControl(parent)
{
    controls::place(this, left, top, width, height);
}

void TShape::setShape(TShapeType shape)
{
    m_shape = shape;
    update();
}

void TShape::setPenColor(TColor color)
{
    m_penColor = color;
    update();
}

void TShape::setBrushColor(TColor color)
{
    m_brushColor = color;
    update();
}

void TShape::setBrushStyle(TBrushStyle style)
{
    m_brushStyle = style;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(QColor(m_penColor), 1));
    switch (m_brushStyle) {
    case TBrushStyle::bsSolid: p.setBrush(QColor(m_brushColor)); break;
    case TBrushStyle::bsClear: p.setBrush(Qt::NoBrush); break;
    case TBrushStyle::bsFDiagonal: p.setBrush(QBrush(QColor(m_brushColor), Qt::FDiagPattern)); break;
    }
    // The hatch lines run on across neighbouring shapes, as if laid on the window.
    p.setBrushOrigin(-pos());
    const QRect outline = rect().adjusted(0, 0, -1, -1);
    if (m_shape == TShapeType::stRoundRect) {
        // Corners are quarter-ellipses a quarter of the shorter side across.
        const qreal radius = std::min(width(), height()) / 4 / 2.0;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRoundedRect(outline, radius, radius);
    } else {
        p.drawRect(outline);
    }
}

void TShape::mousePressEvent(QMouseEvent *event)
{
    // Taken and dropped: nothing under the shape gets it.
    event->accept();
}
