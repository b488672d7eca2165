// The formula of the combinatorics lab, typeset as a textbook prints it:
//
//        k     A_n^k       n!
//       C   = ------ = ----------- .
//        n      k!     (n - k)! k!
//
// black serif type on white, 158 x 46. A few boxes (text, scripts, fractions,
// rows) are measured from the glyphs' ink and then drawn, so the fraction bars
// sit on the maths axis, level with the bars of "=" and the minus sign.

#include "asset_registry.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 158;
constexpr int kHeight = 46;
constexpr qreal kMainSize = 17;
constexpr qreal kScriptSize = 12;

QFont serif(qreal pixelSize, bool italic)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("DejaVu Serif")});
    font.setPixelSize(int(pixelSize));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A box sits on a baseline: it reaches `ascent` above it and `descent` below it.
class Box
{
public:
    virtual ~Box() = default;
    virtual qreal width() const = 0;
    virtual qreal ascent() const = 0;
    virtual qreal descent() const = 0;
    virtual void draw(QPainter &p, QPointF baselineStart) const = 0;
};
using BoxPtr = std::unique_ptr<Box>;

class Text final : public Box
{
public:
    Text(const QString &text, const QFont &font) : m_text(text), m_font(font)
    {
        const QFontMetricsF fm(font);
        m_ink = fm.tightBoundingRect(text);
        m_advance = fm.horizontalAdvance(text);
    }
    // An italic letter leans past its advance; count its ink so that scripts and
    // neighbours do not touch it.
    qreal width() const override { return std::max(m_advance, m_ink.right()); }
    qreal ascent() const override { return -m_ink.top(); }
    qreal descent() const override { return std::max<qreal>(0, m_ink.bottom()); }
    void draw(QPainter &p, QPointF at) const override
    {
        p.setFont(m_font);
        p.drawText(at, m_text);
    }

private:
    QString m_text;
    QFont m_font;
    QRectF m_ink;
    qreal m_advance = 0;
};

class Space final : public Box
{
public:
    explicit Space(qreal width) : m_width(width) {}
    qreal width() const override { return m_width; }
    qreal ascent() const override { return 0; }
    qreal descent() const override { return 0; }
    void draw(QPainter &, QPointF) const override {}

private:
    qreal m_width;
};

class Row final : public Box
{
public:
    Row &add(BoxPtr box)
    {
        m_boxes.push_back(std::move(box));
        return *this;
    }
    qreal width() const override
    {
        qreal w = 0;
        for (const BoxPtr &b : m_boxes)
            w += b->width();
        return w;
    }
    qreal ascent() const override
    {
        qreal a = 0;
        for (const BoxPtr &b : m_boxes)
            a = std::max(a, b->ascent());
        return a;
    }
    qreal descent() const override
    {
        qreal d = 0;
        for (const BoxPtr &b : m_boxes)
            d = std::max(d, b->descent());
        return d;
    }
    void draw(QPainter &p, QPointF at) const override
    {
        for (const BoxPtr &b : m_boxes) {
            b->draw(p, at);
            at.rx() += b->width();
        }
    }

private:
    std::vector<BoxPtr> m_boxes;
};

// A letter with an upper and a lower index stacked at its right.
class Scripts final : public Box
{
public:
    Scripts(BoxPtr base, BoxPtr upper, BoxPtr lower, qreal raise, qreal drop)
        : m_base(std::move(base)), m_upper(std::move(upper)), m_lower(std::move(lower)),
          m_raise(raise), m_drop(drop)
    {
    }
    qreal width() const override
    {
        return m_base->width() + 1 + std::max(m_upper->width(), m_lower->width());
    }
    qreal ascent() const override { return std::max(m_base->ascent(), m_raise + m_upper->ascent()); }
    qreal descent() const override { return std::max(m_base->descent(), m_drop + m_lower->descent()); }
    void draw(QPainter &p, QPointF at) const override
    {
        m_base->draw(p, at);
        const qreal x = at.x() + m_base->width() + 1;
        m_upper->draw(p, QPointF(x, at.y() - m_raise));
        // The lower index tucks in under the lean of an italic capital.
        m_lower->draw(p, QPointF(x - 2, at.y() + m_drop));
    }

private:
    BoxPtr m_base, m_upper, m_lower;
    qreal m_raise, m_drop;
};

// Numerator over denominator, each centred, with a bar on the maths axis.
class Fraction final : public Box
{
public:
    Fraction(BoxPtr over, BoxPtr under, qreal axis)
        : m_over(std::move(over)), m_under(std::move(under)), m_axis(axis)
    {
    }
    qreal width() const override { return std::max(m_over->width(), m_under->width()) + 2 * kOverhang + 2 * kSide; }
    qreal ascent() const override { return m_axis + kBar / 2 + kGap + m_over->descent() + m_over->ascent(); }
    qreal descent() const override { return -m_axis + kBar / 2 + kGap + m_under->ascent() + m_under->descent(); }
    void draw(QPainter &p, QPointF at) const override
    {
        const qreal inner = width() - 2 * kSide;
        const qreal left = at.x() + kSide;
        const qreal barY = at.y() - m_axis;
        // On a whole pixel row, so the bar is one crisp line.
        p.fillRect(QRectF(left, std::round(barY - kBar / 2), inner, kBar), Qt::black);
        m_over->draw(p, QPointF(left + (inner - m_over->width()) / 2,
                                barY - kBar / 2 - kGap - m_over->descent()));
        m_under->draw(p, QPointF(left + (inner - m_under->width()) / 2,
                                 barY + kBar / 2 + kGap + m_under->ascent()));
    }

private:
    static constexpr qreal kBar = 1.0;     // the bar's thickness
    static constexpr qreal kGap = 2.0;     // between the bar and the ink above and below
    static constexpr qreal kOverhang = 1.5; // the bar reaches a little past the wider part
    static constexpr qreal kSide = 1.5;     // room before and after the bar

    BoxPtr m_over, m_under;
    qreal m_axis;
};

template <typename T, typename... Args>
BoxPtr make(Args &&...args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

void paint(QPainter &p)
{
    const QFont letter = serif(kMainSize, true);
    const QFont upright = serif(kMainSize, false);
    const QFont scriptLetter = serif(kScriptSize, true);
    // The maths axis: the height of the bar of "=" (and of the minus sign).
    const qreal axis = -QFontMetricsF(upright).tightBoundingRect(QStringLiteral("−")).center().y();
    const qreal raise = kMainSize * 0.42;
    const qreal drop = kMainSize * 0.25;

    auto withScripts = [&](const QString &base) {
        return make<Scripts>(make<Text>(base, letter), make<Text>(QStringLiteral("k"), scriptLetter),
                             make<Text>(QStringLiteral("n"), scriptLetter), raise, drop);
    };
    auto factorialOf = [&](const QString &name) {
        auto row = std::make_unique<Row>();
        row->add(make<Text>(name, letter)).add(make<Space>(0.5)).add(make<Text>(QStringLiteral("!"), upright));
        return row;
    };
    auto equals = [&] {
        auto row = std::make_unique<Row>();
        row->add(make<Space>(3.5)).add(make<Text>(QStringLiteral("="), upright)).add(make<Space>(3.5));
        return row;
    };

    auto denominator = std::make_unique<Row>();
    denominator->add(make<Text>(QStringLiteral("("), upright))
        .add(make<Text>(QStringLiteral("n"), letter))
        .add(make<Space>(2))
        .add(make<Text>(QStringLiteral("−"), upright))
        .add(make<Space>(2))
        .add(make<Text>(QStringLiteral("k"), letter))
        .add(make<Text>(QStringLiteral(")"), upright))
        .add(make<Text>(QStringLiteral("!"), upright))
        .add(make<Space>(2.5))
        .add(factorialOf(QStringLiteral("k")));

    Row formula;
    formula.add(withScripts(QStringLiteral("C")))
        .add(equals())
        .add(make<Fraction>(withScripts(QStringLiteral("A")), factorialOf(QStringLiteral("k")), axis))
        .add(equals())
        .add(make<Fraction>(factorialOf(QStringLiteral("n")), std::move(denominator), axis))
        .add(make<Space>(1))
        .add(make<Text>(QStringLiteral("."), upright));

    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    // Centred both ways, on whole pixels so the bars stay crisp.
    const qreal left = std::round((kWidth - formula.width()) / 2);
    const qreal inkHeight = formula.ascent() + formula.descent();
    const qreal baseline = std::round((kHeight - inkHeight) / 2 + formula.ascent());
    formula.draw(p, QPointF(left, baseline));
}

} // namespace

LABWORKS_PAINTED_ASSET(formula, "formula.png", kWidth, kHeight, paint);
