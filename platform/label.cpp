#include "label.h"

#include "accessible.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

namespace {

//! How the label lays its text out in its designed rectangle.
int textFlags(bool wordWrap)
{
    return Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0);
}

} // namespace

TLabel::TLabel(QWidget *parent, int left, int top, int width, int height, const QString &caption)
    : TGraphicControl(parent), m_designed(left, top, width, height), m_caption(caption)
{
    controls::place(this, left, top, width, height);
    accessibility::registerControls();
}

QStringList TLabel::splitLines(const QString &text)
{
    // CR LF comes first in the pattern so that the pair counts as one break: "a\r\nb" gives two
    // lines, not three.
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

// QWidget::setFont is not virtual, so a call through a QWidget pointer bypasses this and leaves
// the size unfitted.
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
    // The ink is measured in the screen's pixels.
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        fitToText();
        break;
    default:
        break;
    }
    return TGraphicControl::event(event);
}

void TLabel::fitToText()
{
    // Measuring the text loads its font: a label not shown yet is measured when
    // it first is.
    if (m_fit.hold())
        return;
    const QFontMetrics fm(font());
    if (m_autoSize) {
        const QStringList lines = splitLines(m_caption);
        if (m_wordWrap) {
            const QRect r = fm.boundingRect(QRect(0, 0, m_designed.width(), 100000), textFlags(true),
                                            lines.join(u'\n'));
            m_designed.setHeight(r.height());
        } else {
            int width = 0;
            for (const QString &line : lines)
                width = std::max(width, fm.horizontalAdvance(line));
            m_designed.setSize(QSize(width, fm.height() * int(lines.size())));
        }
    }
    m_overhang = inkOverhang();
    setGeometry(m_designed.marginsAdded(m_overhang));
}

QMargins TLabel::inkOverhang() const
{
    const QString text = ShownText();
    if (text.trimmed().isEmpty())
        return {};
    // The text drawn as paintEvent draws it, with room around it, in the screen's
    // pixels; its ink is what is not transparent.
    const QFontMetrics fm(font());
    const int room = fm.height();
    const qreal ratio = devicePixelRatioF();
    const QRect layout(QPoint(room, room), m_designed.size());
    QImage image((QSizeF(m_designed.size() + 2 * QSize(room, room)) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(layout, textFlags(m_wordWrap) | Qt::TextDontClip, text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // In the label's pixels, a screen pixel more on each side: where the window
    // puts the label the glyphs may fall a fraction of a pixel otherwise.
    const auto past = [ratio](qreal devicePixels) {
        return std::max(0, int(std::ceil((devicePixels + 1) / ratio)));
    };
    QMargins overhang(past(layout.left() * ratio - left), past(layout.top() * ratio - top),
                      past(right + 1 - (layout.right() + 1) * ratio), past(bottom + 1 - (layout.bottom() + 1) * ratio));
    // A text longer than the label, its last line's baseline below the lower
    // edge: the edge cuts it off as designed.
    const int laidOut = fm.boundingRect(QRect(0, 0, m_designed.width(), 100000), textFlags(m_wordWrap), text).height();
    if (laidOut - fm.descent() > m_designed.height())
        overhang.setBottom(0);
    return overhang;
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The designed rectangle, within the widget's ink margins.
    p.translate(m_overhang.left(), m_overhang.top());
    const QRect designed(QPoint(0, 0), m_designed.size());
    if (!m_transparent)
        p.fillRect(designed, QColor(Color()));
    p.setFont(font());
    p.setPen(QColor(m_fontColor));
    // Not clipped to the designed rectangle: the widget's edges cut what is to be cut.
    p.drawText(designed, textFlags(m_wordWrap) | Qt::TextDontClip, ShownText());
}
