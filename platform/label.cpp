#include "label.h"

#include "accessible.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>

TLabel::TLabel(QWidget *parent, int left, int top, int width, int height, const QString &caption)
    : TGraphicControl(parent), m_caption(caption)
{
    controls::place(this, left, top, width, height);
    accessibility::registerControls();
}

QStringList TLabel::splitLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QString TLabel::ShownText() const
{
    return splitLines(m_caption).join(u'\n');
}

void TLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    const bool wasEmpty = m_caption.isEmpty();
    m_caption = caption;
    fitToText();
    update();
    // A screen reader announces a new route result or round caption as it does a
    // changed text box; an emptied label stops showing to it.
    accessibility::nameChanged(this);
    if (wasEmpty != m_caption.isEmpty())
        accessibility::showingChanged(this);
}

void TLabel::setFontColor(TColor color)
{
    m_fontColor = color;
    update();
}

void TLabel::setColor(TColor color)
{
    m_color = color;
    m_hasOwnColor = true;
    update();
}

TColor TLabel::Color() const
{
    return m_hasOwnColor || !parentWidget() ? m_color : parentWidget()->palette().color(QPalette::Window).rgb();
}

void TLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitToText();
}

void TLabel::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    fitToText();
    update();
}

void TLabel::setFont(const QFont &font)
{
    QWidget::setFont(font);
    fitToText();
}

bool TLabel::event(QEvent *event)
{
    // Shown for the first time: the size it waited for.
    if (m_fit.shown(event))
        fitToText();
    return TGraphicControl::event(event);
}

void TLabel::fitToText()
{
    if (!m_autoSize)
        return;
    // Measuring the text loads its font: a label not shown yet is measured when
    // it first is.
    if (m_fit.hold())
        return;
    const QFontMetrics fm(font());
    const QStringList lines = splitLines(m_caption);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    if (m_wordWrap) {
        const QRect r = fm.boundingRect(QRect(0, 0, this->width(), 100000),
                                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                        lines.join(u'\n'));
        resize(this->width(), r.height());
    } else {
        resize(width, fm.height() * int(lines.size()));
    }
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(rect(), QColor(Color()));
    p.setFont(font());
    p.setPen(QColor(m_fontColor));
    const QString text = ShownText();
    const int flags = Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0);
    p.drawText(rect(), flags, text);
}
