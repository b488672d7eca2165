#pragma once
// TGauge: a horizontal progress bar drawn on its window: the done part in the
// fore colour, the rest in the back colour, a thin frame, and the percentage
// done written in the middle. The progress is always held within MinValue and
// MaxValue.

#include "control.h"

class TGauge : public TGraphicControl
{
    Q_OBJECT
public:
    TGauge(QWidget *parent, int left, int top, int width, int height);

    int MinValue() const { return m_min; }
    int MaxValue() const { return m_max; }
    int Progress() const { return m_progress; }
    //! Sets both bounds (\a max is raised to \a min when below it) and holds the
    //! progress within them.
    void setRange(int min, int max);
    //! Sets the progress, held within MinValue and MaxValue. Assistive technology
    //! hears of it when the progress enters another tenth of the range.
    void setProgress(int progress);
    //! Percentage of the range done, rounded down; 0 for an empty range.
    int PercentDone() const;

    void setForeColor(TColor color);
    TColor ForeColor() const { return m_foreColor; }
    void setBackColor(TColor color);
    TColor BackColor() const { return m_backColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
    TColor m_foreColor = clBlack;
    TColor m_backColor = clWhite;
};
