// A long seeded storm of user events over the whole program: real mouse clicks on
// whatever button the visible window offers, typing of every kind of text into
// every box and grid cell, drags of the quiz pictures, countdown ticks, spin box
// arrows and window navigation. After each step the program must still be sane:
// one window visible, nothing typed lost, no dialog open, no flood of dialogs, the
// quiz's game within its bounds.
//
// LABWORKS_STORM_STEPS sets the number of steps, LABWORKS_STORM_SEED the seed and
// LABWORKS_STORM_TRACE=1 prints every step; a failure names the seed and the step
// so that it can be replayed. A long storm reports its progress every 10 000 steps.
//
// The program's dialogs are modal: one raised by a key holds the keyboard until the
// pupil closes it. The recording dialog sink returns at once, so the storm sends the
// rest of that step's typing to the dialog (where it closes it), not to the window;
// the rest of its clicks on the windows are lost, as a modal dialog makes them.
//
// Typed text is checked event by event: before each key or input-method event the
// box's text must be what the storm expects, and after it exactly what the widget
// does with typing (insert at the cursor, replace the selection; the grid: typing
// on a closed cell replaces its text). Between events only the program's own
// handlers may change a box, and only as they are meant to: the sets and
// combinatorics buttons append lines, the route window's activation rewrites the
// grid's headers and default route.

#define QTEST_QPA_MOUSE_HANDLING

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "combinations.h"
#include "dispatch.h"
#include "errors.h"
#include "form.h"
#include "quiz_rounds.h"
#include "route_search.h"
#include "sets_model.h"
#include "testkit.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <climits>
#include <deque>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// These defaults stand in when the environment variable is missing or is not a number. A step
// count of zero or less also gives the default, while 0 is accepted as a seed.
constexpr qint64 DefaultSteps = 1500;
constexpr quint64 DefaultSeed = 20240917;
// The character that a text document's raw text holds between two blocks. Expected memo texts are
// kept in that form, so a line break counts as one position, just as it does for the text cursor.
constexpr char16_t ParagraphSeparator = 0x2029;

//! Thrown by a failed invariant; the test reports it with the replay data.
struct StormFailure {
    QString what;
};

// The storm draws its choices from this one engine, so a seed fixes the whole run. Adding,
// removing or reordering a draw shifts each later one, and a seed noted from an earlier failure
// then replays a different storm. The real-number distribution behind chance() is not fixed by the
// C++ standard, so another standard library may give another sequence.
class Random
{
public:
    explicit Random(quint64 seed) : m_engine(seed) {}
    //! 0 .. n-1
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint64(n)); }
    // Both ends are included: between(1, 12) is 1 + below(12), so 1 to 12. An empty or one-value
    // range returns lo without using up a draw. pick() needs a list that is not empty, since
    // below(0) still yields index 0.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine) < p; }
    template <typename T>
    const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

private:
    std::mt19937_64 m_engine;
};

// ---- Text ------------------------------------------------------------------

const char32_t *const Cyrillic =
    U"АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯабвгґдеєжзиіїйклмнопрстуфхцчшщьюяʼ’ЁёЫыЭэЪъ";
const char32_t *const Latin = U"abcxyzABCXYZ0123456789$-+ .,;:!?'\"()[]{}<>/\\|@#%^&*_=~`";
const char32_t *const RightToLeft = U"שלוםעולםאבגדمرحبابالعالم١٢٣٤٥ـً";
const char32_t *const Marks = U"\u0301\u0306\u0308\u20DD\u200B\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D"
                              U"\u202E\u2066\u2067\u2068\u2069\uFEFF";
// Code points above U+FFFF become two UTF-16 units in a QString. One drawn character can therefore
// lengthen a box by two, and the predictions count in those units.
const char32_t *const Emoji = U"\U0001F600\U0001F64F\U0001F44D\U0001F3FD\U0001F468\U0001F469\U0001F1FA"
                              U"\U0001F1E6\u2764\uFE0F\U0001F9D1\U0001F680\U0001F4A9\U00010348\U0002A6A5";
const char32_t *const Other = U"汉字ไทย\u00A0\u2028\u2029\uFFFC\uFFFD\uE000\u00AD\u0085";
//! Control characters: no keyboard key types them, but an input method or a
//! pasted text can bring them.
const char32_t *const Controls = U"\u0000\u0001\u0007\u0008\u0009\u000A\u000B\u000C\u000D\u001B\u007F\u009B";

// Counts up to the terminating zero. The control pool is recognised by its pointer, because its
// first element is itself zero and the loop would return 0 for it; the fixed 12 has to follow any
// change to that literal.
int poolSize(const char32_t *pool)
{
    int n = 0;
    // The control pool starts with U+0000: its size is fixed.
    if (pool == Controls)
        return 12;
    while (pool[n])
        ++n;
    return n;
}

char32_t fromPool(Random &rng, const char32_t *pool)
{
    return pool[rng.below(poolSize(pool))];
}

//! One code point, drawn from the pools; \a controls allows control characters.
char32_t randomCodePoint(Random &rng, bool controls)
{
    // The shares are 35% Cyrillic, 20% Latin, 12% right-to-left, 10% emoji, 8% marks and 7% other,
    // with the last 8% for control characters. Without controls those 8% fall to the "other" pool,
    // making it 15%. Either way a call takes two draws, one for the pool and one for the
    // character.
    const int r = rng.below(100);
    if (r < 35)
        return fromPool(rng, Cyrillic);
    if (r < 55)
        return fromPool(rng, Latin);
    if (r < 67)
        return fromPool(rng, RightToLeft);
    if (r < 77)
        return fromPool(rng, Emoji);
    if (r < 85)
        return fromPool(rng, Marks);
    if (r < 92 || !controls)
        return fromPool(rng, Other);
    return fromPool(rng, Controls);
}

QString codePointText(char32_t cp)
{
    // Not QString::fromUcs4: its decoder takes a leading U+FEFF for a byte-order
    // mark and drops it, so that character would never be typed.
    return QStringView(QChar::fromUcs4(cp)).toString();
}

//! A text for one input-method commit: usually short, sometimes a few thousand
//! characters.
QString randomCommit(Random &rng)
{
    int length = rng.between(1, 12);
    // About one commit in seven is long. The length is then drawn anew from 100 to 3000 code
    // points, which is up to 6000 UTF-16 units if each of them needs a surrogate pair; hence the
    // reserve of twice the length below.
    if (rng.chance(0.15))
        length = rng.between(100, 3000);
    QString text;
    text.reserve(length * 2);
    for (int i = 0; i < length; ++i)
        text += codePointText(randomCodePoint(rng, true));
    return text;
}

//! Whether a key event's text is typed into a line edit (or, \a textEdit, a text
//! box), as Qt's input control decides it.
bool acceptableInput(const QString &text, bool textEdit)
{
    // The first UTF-16 unit decides for the whole text. Half of a surrogate pair is not printable
    // by itself, so an emoji needs the test of its second unit further down. For example, U+200B
    // passes as a format character, U+0007 is refused in both kinds of box, and a tab is typed
    // into a text box but not into a line edit. Modifiers are not looked at here: predict() asks
    // for a key without them first.
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (c.isPrint())
        return true;
    if (c.category() == QChar::Other_PrivateUse)
        return true;
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return true;
    return textEdit && c == u'\t';
}

//! What a text document makes of inserted text: line breaks start a new block.
QString asDocumentText(const QString &text)
{
    // Keeps the expected text the same length as the document's. The text "a", CR, LF, "b" comes
    // out as three units, "a", U+2029, "b", so the cursor positions used by later predictions
    // still fit.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text.at(i);
        // CR followed by LF is one line break. The index steps onto the LF here, otherwise the
        // pair would give two separators and an empty block between them.
        if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ch = text.at(++i);
        if (ch == u'\n' || ch == u'\r' || ch.unicode() == ParagraphSeparator || ch.unicode() == 0xFDD0
            || ch.unicode() == 0xFDD1)
            out += QChar(ParagraphSeparator);
        else
            out += ch;
    }
    return out;
}

// The raw text is compared because toPlainText() turns non-breaking spaces and line separators
// into ordinary characters. A typed U+00A0 would then differ from what the storm expects although
// nothing was lost.
QString rawText(const QPlainTextEdit *memo)
{
    return memo->document()->toRawText();
}

//! A short, printable description of a text for failure messages.
QString shown(const QString &text)
{
    QString out;
    const QString head = text.size() > 80 ? text.left(80) : text;
    for (QChar c : head)
        out += c.isPrint() ? QString(c) : u"\\u%1"_s.arg(c.unicode(), 4, 16, QLatin1Char('0'));
    if (text.size() > 80)
        out += u"…(%1 chars)"_s.arg(text.size());
    return u'"' + out + u'"';
}

// The spin box's own method for filling a style option is protected, so the option is put together
// by hand. It has to resemble the real one closely enough for the style to place the arrows and
// the edit field where the widget does, as clicks are aimed and judged by it.
QStyleOptionSpinBox spinOption(QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.frame = true;
    option.buttonSymbols = spin->buttonSymbols();
    // Both directions count as enabled even at 1 or 10. A click on an arrow at the limit is still
    // found to be an arrow click, and the callers clamp the expected value.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return option;
}

//! +1 for a point on the spin box's up arrow, -1 on its down arrow, else 0.
int spinStepAt(QAbstractSpinBox *spin, QPoint local)
{
    // The point is in the spin box's own coordinates, so callers working in window coordinates map
    // it first.
    const QStyleOptionSpinBox option = spinOption(spin);
    const QStyle::SubControl control =
        spin->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, local, spin);
    return control == QStyle::SC_SpinBoxUp ? 1 : control == QStyle::SC_SpinBoxDown ? -1 : 0;
}

//! A box, grid or spin box, or a part of one: a right click there opens a context menu.
bool isTextWidget(const QWidget *w)
{
    // The climb through the parents is needed because a lookup by position returns the innermost
    // widget, such as a memo's viewport or the line edit inside a spin box. A null widget gives
    // false.
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

//! The program's name of a window or control, for the trace and failure messages.
QHash<const QObject *, QString> s_names;

// Falls back to the class name for widgets without an entry, such as viewports and cell editors,
// and accepts null, since there may be no focus widget and no control under a point.
QString nameOf(const QObject *o)
{
    if (!o)
        return u"nothing"_s;
    const QString name = s_names.value(o);
    if (!name.isEmpty())
        return name;
    return QString::fromLatin1(o->metaObject()->className());
}

// Runs again for each started program, because the windows are new objects then. The old entries
// go first: a new widget may get the address of a destroyed one and would otherwise be reported
// under its name.
void nameControls()
{
    s_names.clear();
// The macro uses its arguments both as an expression and as text, so Form2 and Memo1 give the key
// Form2->Memo1 and the name "Form2.Memo1".
#define NAME(form, control) s_names.insert(form->control, QString::fromLatin1(#form "." #control))
    for (const auto &[form, name] : std::initializer_list<std::pair<QObject *, QString>>{
             {Form1, u"Form1"_s}, {Form2, u"Form2"_s}, {Form3, u"Form3"_s},
             {Form4, u"Form4"_s}, {Form5, u"Form5"_s}, {Form6, u"Form6"_s},
             {Form7, u"Form7"_s}})
        s_names.insert(form, name);
    NAME(Form1, Button1); NAME(Form1, Button2); NAME(Form1, Button3); NAME(Form1, Button4);
    NAME(Form1, Button5); NAME(Form1, Button6); NAME(Form1, Button7);
    NAME(Form2, Button1); NAME(Form2, Button2); NAME(Form2, Button3); NAME(Form2, Button4);
    NAME(Form2, Button5); NAME(Form2, Button6); NAME(Form2, Button7); NAME(Form2, Button8);
    NAME(Form2, Memo1); NAME(Form2, Memo2); NAME(Form2, Memo3); NAME(Form2, Memo4); NAME(Form2, Memo5);
    NAME(Form2, Memo6);
    NAME(Form3, Button1); NAME(Form3, Button2); NAME(Form3, Button3); NAME(Form3, Button4);
    NAME(Form4, Button2);
    NAME(Form5, Button1); NAME(Form5, Button2); NAME(Form5, Edit1); NAME(Form5, Edit2); NAME(Form5, StringGrid1);
    NAME(Form6, BitBtn1); NAME(Form6, BitBtn2); NAME(Form6, BitBtn3); NAME(Form6, Button1); NAME(Form6, SpinEdit1);
    NAME(Form6, Image1); NAME(Form6, Image2); NAME(Form6, Image3); NAME(Form6, Image4);
    NAME(Form6, Shape1); NAME(Form6, Shape2);
    NAME(Form7, Button1); NAME(Form7, Button2); NAME(Form7, Button3); NAME(Form7, Button4);
    NAME(Form7, Edit1); NAME(Form7, Edit2); NAME(Form7, Memo1);
#undef NAME
}

// ---- The storm ---------------------------------------------------------------

struct Counts {
    qint64 steps = 0;
    qint64 clicks = 0;
    qint64 keystrokes = 0;
    qint64 commits = 0;
    // Counted in UTF-16 units, so an emoji adds two.
    qint64 typedChars = 0;
    qint64 drags = 0;
    // A tick step adds its countdown ticks plus one for the reminder timer.
    qint64 ticks = 0;
    qint64 navigations = 0;
    qint64 spins = 0;
    // Input that was not delivered because a dialog raised earlier in the same step was taken to
    // be still open; the next counter does the same for mouse presses.
    qint64 keysToDialogs = 0;
    qint64 clicksToDialogs = 0;
    qint64 errorDialogs = 0;
    qint64 infoDialogs = 0;
    // Includes the last program, which run() closes after the final step.
    qint64 runsEnded = 0;
};

class Storm : public QObject
{
public:
    Storm(quint64 seed, qint64 steps, bool trace) : m_rng(seed), m_seed(seed), m_steps(steps), m_trace(trace) {}

    void run();
    const Counts &counts() const { return m_counts; }

protected:
    //! The modal dialog's hold on the mouse (see dialogHoldsMouse).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Program lifetime
    void startProgram();
    void endProgram();
    void recordActivations();
    void settle();

    // Steps
    void step();
    void clickButton();
    void clickAnywhere();
    void typeInto();
    void eraseBox();
    void dragPicture();
    void tickTimers();
    void spinArrow();
    void navigate();

    // Typing, event by event
    void focusTextTarget(QWidget *target);
    void sendKey(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void sendCommit(const QString &text);
    bool dialogHoldsKeyboard();
    bool dialogHoldsMouse() const;
    // A committed text skips the rules for keys: it may hold several characters and control
    // characters, while a key's text has to pass acceptableInput().
    enum class Input { Key, Commit };
    struct Prediction;
    Prediction predict(QWidget *focus, Input input, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods);
    void verify(const Prediction &p);

    // Invariants
    void afterEvent();
    void applyActivation(QAbstractButton *button);
    void checkStep();
    void checkQuiz();
    void check(bool ok, const QString &what);
    void note(const QString &action);

    TForm *visibleForm() const;
    bool isEndingButton(const QWidget *w) const;
    static bool isGridEditor(const QWidget *w);
    //! The quiz's tick length (the spin box) or a part of it.
    static bool isTickLength(const QWidget *w);
    QString expectedCell(int col, int row) const { return m_cells[col][row]; }

    Random m_rng;
    quint64 m_seed;
    qint64 m_steps;
    bool m_trace;
    // Step 0 is the start of the first program. The count goes on when a program ends and a new
    // one starts within the same storm; m_run tells those programs apart.
    qint64 m_step = 0;
    int m_run = 0;
    Counts m_counts;
    // The latest actions, at most twelve, kept whether or not tracing is on, so that a failure can
    // show what led to it.
    std::deque<QString> m_recent;

    std::unique_ptr<TestProgram> m_program;
    // What the storm expects every box to hold (memos as raw document text).
    QHash<const QWidget *, QString> m_texts;
    // Indexed by column, then row, in the order of the grid's Cells(). Index 0 in either direction
    // is the header, which can be typed into like other cells.
    QString m_cells[6][6];
    int m_spinValue = 1;
    // Set when the end message of a game has been seen, and cleared only by a fresh program.
    // checkQuiz() expects the reminder timer to stand still from then on, also during later games.
    bool m_gameFinished = false;
    bool m_label3Shown = false;
    bool m_image2Shown = false;

    // Filled during an event, consumed by afterEvent().
    QList<QPointer<QAbstractButton>> m_activated;
    // The active window after the previous event. Comparing it with the present one shows that the
    // route window has just been activated, which is when its headers and default route are
    // written.
    TForm *m_activeBefore = nullptr;
    // Per step.
    size_t m_dialogsBefore = 0;
    // Number and texts of the error dialogs this step should raise. Both are compared, so a
    // missing dialog fails as well as a surplus or a wrong one.
    int m_expectedErrors = 0;
    QStringList m_expectedErrorTexts;
    bool m_searchRan = false;
    // Starts a step as the window already visible and changes when a navigation button fires or a
    // close request is sent. When it is null, the check of which window is visible is left out.
    TForm *m_expectedVisible = nullptr;
    bool m_expectEnd = false;
    int m_roundBefore = 0;
    int m_scoreBefore = 0;
};

// What one input event should leave behind. predict() fills it before the event, while cursor,
// selection and current cell are still those the event will meet, and verify() compares it with
// the widget afterwards.
struct Storm::Prediction {
    enum Kind { None, LineEdit, Memo, GridCell, Spin } kind = None;
    QPointer<QWidget> widget;
    // The cell is remembered from before the event, since a key such as Return or an arrow may
    // make another cell the current one.
    int col = 0;
    int row = 0;
    QString text;
    int spin = 0;
    bool known = true; //!< false: the text may change in a way the storm does not model
};

void Storm::note(const QString &action)
{
    const QString line = u"step %1 (run %2): %3"_s.arg(m_step).arg(m_run).arg(action);
    if (m_trace)
        qInfo().noquote() << line;
    m_recent.push_back(line);
    if (m_recent.size() > 12)
        m_recent.pop_front();
}

// Callers build the message before the call even when the condition holds, so what it refers to
// must be valid in both cases.
void Storm::check(bool ok, const QString &what)
{
    if (ok)
        return;
    // The replay count is one more than the failing step, so the run reaches that step again. For
    // a failure at step 0 it gives 1, because a count of 0 would be replaced by the default.
    QString message = u"storm invariant broken at seed %1, step %2 (run %3): %4\n"
                                     u"replay: LABWORKS_STORM_SEED=%1 LABWORKS_STORM_STEPS=%5 "
                                     u"LABWORKS_STORM_TRACE=1\nlast actions:"_s
                          .arg(m_seed)
                          .arg(m_step)
                          .arg(m_run)
                          .arg(what)
                          .arg(m_step + 1);
    for (const QString &line : m_recent)
        message += u"\n  "_s + line;
    throw StormFailure{message};
}

void Storm::settle()
{
    // Window-system events (activation, focus) and posted events, but no timer:
    // the storm stays the same for the same seed.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
    // Objects released with deleteLater() outside a running event loop are not removed by
    // processEvents(), so their deletion is forced here. A closed cell editor could otherwise
    // linger into the next prediction.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TForm *Storm::visibleForm() const
{
    const QList<TForm *> visible = m_program->visibleForms();
    return visible.size() == 1 ? visible.front() : nullptr;
}

bool Storm::isEndingButton(const QWidget *w) const
{
    for (; w; w = w->parentWidget())
        if (w == Form1->Button2 || w == Form2->Button4)
            return true;
    return false;
}

// An open cell editor is a line edit placed directly on the grid's viewport, which sets it apart
// from the route window's two ordinary edits. The test of Form5 covers the time when no program
// exists.
bool Storm::isGridEditor(const QWidget *w)
{
    return w && qobject_cast<const QLineEdit *>(w) && Form5 && w->parentWidget() == Form5->StringGrid1->viewport();
}

bool Storm::isTickLength(const QWidget *w)
{
    return w && Form6 && (w == Form6->SpinEdit1 || w->parentWidget() == Form6->SpinEdit1);
}

void Storm::startProgram()
{
    // The order matters: the names and connections need the new windows, and the model must be
    // empty before start() lets the program run. Old entries cannot stay in m_texts, because their
    // keys are addresses of destroyed widgets and checkStep() reads through each key.
    ++m_run;
    m_program = std::make_unique<TestProgram>();
    nameControls();
    check(m_program->dialogs.dialogs.empty(), u"a dialog at start-up"_s);
    // Listening to the signal, rather than assuming that a click hit its target, also covers
    // buttons pressed from the keyboard and clicks that landed on something else.
    for (TForm *form : m_program->application.Forms())
        for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
            connect(button, &QAbstractButton::clicked, this, [this, button] { m_activated.append(button); });

    m_texts.clear();
    for (const QWidget *edit : {static_cast<QWidget *>(Form5->Edit1), static_cast<QWidget *>(Form5->Edit2),
                                static_cast<QWidget *>(Form7->Edit1), static_cast<QWidget *>(Form7->Edit2)})
        m_texts.insert(edit, QString());
    for (const TMemo *memo : {Form2->Memo1, Form2->Memo2, Form2->Memo3, Form2->Memo4, Form2->Memo5, Form2->Memo6,
                              Form7->Memo1})
        m_texts.insert(memo, QString());
    // The grid is empty until the route window's first activation.
    for (auto &column : m_cells)
        for (QString &cell : column)
            cell.clear();
    m_spinValue = 1;
    m_gameFinished = false;
    m_label3Shown = false;
    m_image2Shown = false;
    m_activated.clear();

    m_program->start();
    m_activeBefore = nullptr;
    settle();
    // The start-up counts as a step of its own: nothing from the program that
    // ended carries over.
    m_dialogsBefore = 0;
    m_expectedErrors = 0;
    m_expectedErrorTexts.clear();
    m_searchRan = false;
    // Read after start(), so the first check compares the quiz with the state in which this
    // program began.
    m_roundBefore = Form6->game().RoundNo;
    m_scoreBefore = Form6->game().Score;
    m_expectedVisible = Form1;
    m_expectEnd = false;
    checkStep();
}

void Storm::endProgram()
{
    // Recorded clicks are dropped before the windows go, and the settling afterwards clears the
    // events and deferred deletions they leave behind. The next program then starts with nothing
    // pending.
    ++m_counts.runsEnded;
    m_activated.clear();
    m_program.reset();
    settle();
}

void Storm::run()
{
    note(u"start"_s);
    QElapsedTimer clock;
    clock.start();
    // A filter on the application sees the events of each widget, cell editors created later
    // included. It is installed before the first program exists, which is why dialogHoldsMouse()
    // tests m_program.
    qApp->installEventFilter(this);
    startProgram();
    for (m_step = 1; m_step <= m_steps; ++m_step) {
        if (m_step % 10000 == 0)
            qInfo().noquote() << u"storm: step %1 of %2, %3 s"_s.arg(m_step).arg(m_steps).arg(clock.elapsed() / 1000);
        ++m_counts.steps;
        // The number of dialogs before the step is the baseline for three things: whether a dialog
        // blocks keys, whether it blocks the mouse, and how many dialogs the step raised. It must
        // be taken before the step sends any event.
        m_dialogsBefore = m_program->dialogs.dialogs.size();
        m_expectedErrors = 0;
        m_expectedErrorTexts.clear();
        m_searchRan = false;
        m_expectedVisible = visibleForm();
        m_expectEnd = false;
        m_roundBefore = Form6->game().RoundNo;
        m_scoreBefore = Form6->game().Score;
        step();
        checkStep();
        // Comes after checkStep(), which has made sure that the end was asked for. The random
        // engine is not seeded again, so the storm goes on with its sequence in the new program.
        if (m_program->application.Terminated()) {
            note(u"the program ended; a fresh one starts"_s);
            endProgram();
            startProgram();
        }
    }
    endProgram();
    qApp->removeEventFilter(this);
}

void Storm::step()
{
    // The shares are 30% button clicks, 6% clicks anywhere, 26% typing, 3% erasing, 10% drags, 11%
    // ticks, 4% spin box and 10% navigation. Away from the quiz window a drag step becomes a tick
    // step and a spin step becomes a navigation, giving 21% ticks and 14% navigation there.
    const int r = m_rng.below(100);
    if (r < 30)
        clickButton();
    else if (r < 36)
        clickAnywhere();
    else if (r < 62)
        typeInto();
    else if (r < 65)
        eraseBox();
    else if (r < 75)
        dragPicture();
    else if (r < 86)
        tickTimers();
    else if (r < 90)
        spinArrow();
    else
        navigate();
}

// ---- Events and what follows each of them --------------------------------------

void Storm::afterEvent()
{
    // Must follow each event sent, before anything is compared. Settling first lets focus changes
    // and window activation arrive, so the model sees the window that is active now.
    settle();
    // The program's own handlers, in the order they ran.
    const QList<QPointer<QAbstractButton>> activated = std::exchange(m_activated, {});
    for (const QPointer<QAbstractButton> &button : activated)
        if (button)
            applyActivation(button);
    // The route window's activation rewrites its headers and default route.
    TForm *active = m_program->application.ActiveForm();
    // Reacts to the change of window only: staying on the route window writes nothing again. The
    // column and row headers are set to 1 up to PointCount, which has to stay at 5 or less to fit
    // the six by six array. Cells outside the headers and the default route keep what was typed.
    if (active != m_activeBefore && active == Form5 && Form5) {
        for (int i = 1; i <= PointCount; ++i) {
            m_cells[0][i] = QString::number(i);
            m_cells[i][0] = QString::number(i);
        }
        for (const GridCell &cell : DefaultRoute)
            m_cells[cell.column][cell.row] = u"1"_s;
    }
    m_activeBefore = active;
}

// Carries one button's effect over into the model. Buttons not named here leave the model as it
// is; the quiz's own state, for one, is read from the game by checkQuiz(). If two navigation
// buttons fired in one event, the later one decides the expected window.
void Storm::applyActivation(QAbstractButton *button)
{
    // Imitates how a memo appends a line: a new block is begun only if the last one holds text.
    // "ab" plus "x" gives "ab", a separator and "x"; an empty memo, or one ending in an empty
    // line, takes "x" straight into that line.
    auto append = [this](const QWidget *memo, const QStringList &lines) {
        QString &text = m_texts[memo];
        for (const QString &line : lines) {
            const qsizetype lastBreak = text.lastIndexOf(QChar(ParagraphSeparator));
            if (!text.mid(lastBreak + 1).isEmpty())
                text += QChar(ParagraphSeparator);
            text += line;
        }
    };
    auto goesTo = [this](TForm *form) {
        m_expectedVisible = form;
        ++m_counts.navigations;
    };

    if (button == Form1->Button1) goesTo(Form2);
    else if (button == Form1->Button3) goesTo(Form3);
    else if (button == Form1->Button4) goesTo(Form4);
    else if (button == Form1->Button5) goesTo(Form6);
    else if (button == Form1->Button6) goesTo(Form5);
    else if (button == Form1->Button7) goesTo(Form7);
    else if (button == Form2->Button1 || button == Form3->Button4 || button == Form4->Button2
             || button == Form5->Button1 || button == Form6->BitBtn3 || button == Form7->Button1)
        goesTo(Form1);
    else if (button == Form1->Button2 || button == Form2->Button4)
        m_expectEnd = true;
    else if (button == Form2->Button2)
        append(Form2->Memo1, sets::ListMembers(sets::ResultSet()));
    else if (button == Form2->Button3) {
        QStringList lines;
        for (QStringView line : sets::TaskLines)
            lines.append(line.toString());
        append(Form2->Memo2, lines);
    } else if (button == Form2->Button5)
        append(Form2->Memo3, sets::ListMembers(sets::ClubSets[1]));
    else if (button == Form2->Button6)
        append(Form2->Memo4, sets::ListMembers(sets::ClubSets[2]));
    else if (button == Form2->Button7)
        append(Form2->Memo5, sets::ListMembers(sets::ClubSets[3]));
    else if (button == Form2->Button8)
        append(Form2->Memo6, sets::ListMembers(sets::ClubSets[4]));
    else if (button == Form7->Button2)
        append(Form7->Memo1, {combinations::SolutionLine(m_texts.value(Form7->Edit1), m_texts.value(Form7->Edit2),
                                                         QLocale())});
    else if (button == Form7->Button3)
        m_label3Shown = true;
    else if (button == Form7->Button4)
        m_image2Shown = true;
    else if (button == Form5->Button2) {
        // The search as the window must run it, on the texts the storm expects.
        m_searchRan = true;
        QString result;
        bool failed = false;
        // Calls the same functions as the search itself, but on the texts the storm expects, so it
        // tests that the window passes its input on properly. The order of grid, start and end
        // decides which error is expected when more than one of them is wrong, since the first
        // exception ends the attempt.
        try {
            const LinkMatrix adjacency = ReadAdjacency([this](int c, int r) { return m_cells[c][r]; });
            const std::int32_t start = StrictInt(m_texts.value(Form5->Edit1));
            const std::int32_t end = StrictInt(m_texts.value(Form5->Edit2));
            result = SearchRoute(adjacency, start, end);
        } catch (const EPlatformError &e) {
            failed = true;
            ++m_expectedErrors;
            m_expectedErrorTexts.append(dispatch::errorDialogText(e.message()));
        }
        // A failed search is expected to leave a single space in the label, not an empty caption
        // and not the previous result.
        check(Form5->Label1->Caption() == (failed ? u" "_s : result),
              u"the route result label reads %1"_s.arg(shown(Form5->Label1->Caption())));
        if (!failed)
            check(!Form5->Label1->isHidden(), u"the route result label is hidden after a search"_s);
    }
}

bool Storm::dialogHoldsMouse() const
{
    // As the keyboard: a dialog raised earlier in this step is still open, and a
    // modal one leaves the windows behind it deaf to the mouse. The second click
    // of a double click on "Пошук" whose first one raised an error is lost so,
    // not run as a second search with a second dialog.
    return m_program && m_program->dialogs.dialogs.size() != m_dialogsBefore;
}

bool Storm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A new press only: a release ends whatever press reached the window.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched->isWidgetType()
        && dialogHoldsMouse()) {
        ++m_counts.clicksToDialogs;
        if (m_trace)
            qInfo().noquote() << u"  the click goes to the open dialog"_s;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool Storm::dialogHoldsKeyboard()
{
    // A dialog raised earlier in this step is still open: a modal one takes every
    // key, and the step's typing ends on it (the pupil closes it).
    if (m_program->dialogs.dialogs.size() == m_dialogsBefore)
        return false;
    ++m_counts.keysToDialogs;
    if (m_trace)
        qInfo().noquote() << u"  the input goes to the open dialog"_s;
    return true;
}

void Storm::sendKey(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (m_program->application.Terminated() || dialogHoldsKeyboard())
        return;
    // Follows the way a keyboard's input is routed: to the focus widget, else to the active
    // window, else to the visible window.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activeWindow();
    if (!focus)
        focus = visibleForm();
    check(focus, u"no widget to take a key"_s);
    // The prediction reads the cursor and the selection, which the key is about to change, so it
    // cannot be made later.
    const Prediction p = predict(focus, Input::Key, key, text, modifiers);
    // The name is taken before the key is sent, because the key may close and destroy the cell
    // editor that had the focus.
    const QString focusName = m_trace ? nameOf(focus) : QString();
    ++m_counts.keystrokes;
    QTest::sendKeyEvent(QTest::Press, focus, key, text, modifiers);
    // The release goes wherever the focus is now, as a keyboard's does.
    QWidget *release = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Release, release ? release : focus, key, text, modifiers);
    afterEvent();
    if (m_trace)
        qInfo().noquote() << u"  key %1 %2: focus %3 -> %4"_s
                                 .arg(int(key), 0, 16).arg(shown(text), focusName, nameOf(QApplication::focusWidget()));
    verify(p);
}

void Storm::sendCommit(const QString &text)
{
    if (m_program->application.Terminated() || dialogHoldsKeyboard())
        return;
    QWidget *focus = QApplication::focusWidget();
    // An input method only talks to a widget that accepts it.
    if (!focus || !focus->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    const Prediction p = predict(focus, Input::Commit, Qt::Key_unknown, text, Qt::NoModifier);
    ++m_counts.commits;
    m_counts.typedChars += text.size();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(focus, &event);
    afterEvent();
    verify(p);
}

// The order of the tests is part of the logic. The line edit inside a spin box and the grid's cell
// editor are both QLineEdits, so spin box and grid are tried before the ordinary edits. Each
// branch first checks that the box holds what the model says, which catches a change made between
// two events; a difference found after the event then belongs to the event itself.
Storm::Prediction Storm::predict(QWidget *focus, Input input, Qt::Key key, const QString &text,
                                 Qt::KeyboardModifiers mods)
{
    Prediction p;
    p.widget = focus;
    const bool plainKey = input == Input::Key && mods == Qt::NoModifier;
    const bool selectAll = input == Input::Key && mods == Qt::ControlModifier && key == Qt::Key_A;
    const bool erase = plainKey && (key == Qt::Key_Delete || key == Qt::Key_Backspace);
    // Keys with a meaning of their own type nothing.
    const bool special = plainKey
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab
            || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
            || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_F2);

    // Removes the selection first and inserts where it began; without one it inserts at the
    // cursor. The room is measured after the removal: "abcd" with "bc" selected and "XYZ" typed
    // gives "aXYZd", but with a length limit of 4 just two characters fit, giving "aXYd". An empty
    // addition deletes the selection. Memos pass INT_MAX, having no limit.
    auto insertInto = [](const QString &before, int cursor, int selStart, int selLength, const QString &add,
                         int maxLength) {
        QString after = before;
        int at = cursor;
        if (selLength > 0) {
            after.remove(selStart, selLength);
            at = selStart;
        }
        const int room = maxLength - int(after.size());
        if (room > 0)
            after.insert(at, add.left(room));
        return after;
    };

    // The focus may lie on the spin box or on the line edit inside it, hence the look at the
    // parent.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus); spin || (focus && qobject_cast<QAbstractSpinBox *>(focus->parentWidget()))) {
        // Nothing can be typed into the tick length; only Up and Down step it.
        p.kind = Prediction::Spin;
        p.spin = m_spinValue;
        // The value stays within 1 to 10, so Up at 10 and Down at 1 leave it as it was.
        if (plainKey && key == Qt::Key_Up)
            p.spin = std::min(10, m_spinValue + 1);
        else if (plainKey && key == Qt::Key_Down)
            p.spin = std::max(1, m_spinValue - 1);
        return p;
    }
    if (isGridEditor(focus) || focus == Form5->StringGrid1) {
        TStringGrid *grid = Form5->StringGrid1;
        p.kind = Prediction::GridCell;
        p.col = grid->Col();
        p.row = grid->Row();
        const QString before = m_cells[p.col][p.row];
        if (auto *editor = qobject_cast<QLineEdit *>(focus)) {
            check(editor->text() == before,
                  u"the open cell editor of (%1, %2) shows %3, the cell should hold %4"_s
                      .arg(p.col).arg(p.row).arg(shown(editor->text()), shown(before)));
            check(grid->Cells(p.col, p.row) == before,
                  u"cell (%1, %2) holds %3 instead of %4"_s
                      .arg(p.col).arg(p.row).arg(shown(grid->Cells(p.col, p.row)), shown(before)));
            // A line edit reports -1 as the start when nothing is selected, so 0 is put in its
            // place; with a length of 0 insertInto() does not use it.
            const int selStart = editor->hasSelectedText() ? int(editor->selectionStart()) : 0;
            const int selLength = editor->hasSelectedText() ? int(editor->selectedText().size()) : 0;
            if (input == Input::Commit)
                p.text = insertInto(before, editor->cursorPosition(), selStart, selLength, text, editor->maxLength());
            else if (selectAll || special)
                p.text = before;
            else if (erase && selLength > 0)
                p.text = insertInto(before, editor->cursorPosition(), selStart, selLength, QString(), editor->maxLength());
            else if (erase)
                p.known = false; // one character goes; which is Qt's business
            else if (plainKey && acceptableInput(text, false))
                p.text = insertInto(before, editor->cursorPosition(), selStart, selLength, text, editor->maxLength());
            else
                p.text = before;
        } else {
            // No editor: a typed character opens one with the cell's text selected,
            // so it replaces the text; Backspace and Delete empty the cell.
            if (input == Input::Commit)
                p.text = text.left(32767);
            else if (erase)
                p.text = QString();
            else if (plainKey && !special && acceptableInput(text, false))
                p.text = text;
            else
                p.text = before;
        }
        return p;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(focus); edit && m_texts.contains(edit)) {
        p.kind = Prediction::LineEdit;
        const QString before = m_texts.value(edit);
        check(edit->text() == before,
              u"%1 holds %2 instead of %3"_s.arg(nameOf(edit), shown(edit->text()), shown(before)));
        const int selStart = edit->hasSelectedText() ? int(edit->selectionStart()) : 0;
        const int selLength = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
        // A commit is taken as it is, without the test for acceptable characters. Deleting a
        // selection can be predicted; deleting at the cursor is left open, because how much goes
        // depends on how the characters combine, and verify() then takes over what the widget made
        // of it.
        if (input == Input::Commit)
            p.text = insertInto(before, edit->cursorPosition(), selStart, selLength, text, edit->maxLength());
        else if (erase && selLength > 0)
            p.text = insertInto(before, edit->cursorPosition(), selStart, selLength, QString(), edit->maxLength());
        else if (erase)
            p.known = false;
        else if (plainKey && !special && acceptableInput(text, false))
            p.text = insertInto(before, edit->cursorPosition(), selStart, selLength, text, edit->maxLength());
        else
            p.text = before;
        return p;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(focus ? focus->parentWidget() : nullptr); memo && m_texts.contains(memo)) {
        // The memo's viewport has the focus proxy's events; the memo is the box.
        focus = memo;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(focus); memo && m_texts.contains(memo)) {
        p.kind = Prediction::Memo;
        p.widget = memo;
        const QString before = m_texts.value(memo);
        const QString actual = rawText(memo);
        check(actual == before, u"%1 holds %2 instead of %3"_s
                                    .arg(nameOf(memo), shown(actual), shown(before)));
        // Cursor positions in the document match indexes into the raw text, because each block
        // separator takes one position there too. Selection start and cursor can therefore be used
        // on the expected string directly.
        const QTextCursor cursor = memo->textCursor();
        const int selStart = cursor.selectionStart();
        const int selLength = cursor.selectionEnd() - cursor.selectionStart();
        // Tested before the kinds of input, since nothing typed may change a read-only memo.
        if (memo->isReadOnly()) {
            p.text = before;
        } else if (input == Input::Commit) {
            // Converted first, as the document turns line breaks in the committed text into new
            // blocks.
            p.text = insertInto(before, cursor.position(), selStart, selLength, asDocumentText(text), INT_MAX);
        } else if (plainKey && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            p.text = insertInto(before, cursor.position(), selStart, selLength, QString(QChar(ParagraphSeparator)), INT_MAX);
        } else if (erase && selLength > 0) {
            p.text = insertInto(before, cursor.position(), selStart, selLength, QString(), INT_MAX);
        } else if (erase) {
            p.known = false;
        } else if (plainKey && !special && acceptableInput(text, true)) {
            // Return has been dealt with above, although it is among the special keys. A tab
            // arriving as the text of an unknown key is inserted here, whereas the Tab key itself
            // counts as special and leaves the text unchanged.
            p.text = insertInto(before, cursor.position(), selStart, selLength, asDocumentText(text), INT_MAX);
        } else {
            p.text = before;
        }
        return p;
    }
    return p; // a button, a picture, a window: no text of its own
}

// Runs after afterEvent(), compares the widget with the prediction and stores the result as the
// new expected state. If the prediction left the text open, the widget's text is accepted without
// comparison and later events are measured against it.
void Storm::verify(const Prediction &p)
{
    switch (p.kind) {
    case Prediction::None:
        return;
    case Prediction::Spin:
        check(Form6->SpinEdit1->Value() == p.spin,
              u"the tick length is %1, expected %2"_s.arg(Form6->SpinEdit1->Value()).arg(p.spin));
        m_spinValue = p.spin;
        return;
    case Prediction::GridCell: {
        const QString actual = Form5->StringGrid1->Cells(p.col, p.row);
        if (p.known)
            check(actual == p.text, u"typing into cell (%1, %2) left %3, expected %4 (focus now %5%6)"_s
                                        .arg(p.col).arg(p.row).arg(shown(actual), shown(p.text))
                                        .arg(nameOf(QApplication::focusWidget()),
                                             isGridEditor(QApplication::focusWidget())
                                                 ? u" showing "_s + shown(static_cast<QLineEdit *>(QApplication::focusWidget())->text())
                                                 : QString()));
        m_cells[p.col][p.row] = actual;
        // An editor still open shows the cell's text: what was typed is the cell's text at once.
        if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()); isGridEditor(editor))
            check(editor->text() == Form5->StringGrid1->Cells(Form5->StringGrid1->Col(), Form5->StringGrid1->Row()),
                  u"the cell editor shows %1 but its cell holds %2"_s
                      .arg(shown(editor->text()),
                           shown(Form5->StringGrid1->Cells(Form5->StringGrid1->Col(), Form5->StringGrid1->Row()))));
        return;
    }
    case Prediction::LineEdit:
    case Prediction::Memo: {
        // The pointer becomes null if the event destroyed the widget, so this has to be tested
        // before the text is read.
        check(p.widget, u"a text box went away"_s);
        const QString actual = p.kind == Prediction::Memo ? rawText(static_cast<QPlainTextEdit *>(p.widget.get()))
                                                          : static_cast<QLineEdit *>(p.widget.get())->text();
        if (p.known)
            check(actual == p.text, u"typing into %1 left %2, expected %3"_s
                                        .arg(nameOf(p.widget), shown(actual), shown(p.text)));
        m_texts[p.widget] = actual;
        return;
    }
    }
}

// ---- Steps -----------------------------------------------------------------------

void Storm::clickButton()
{
    TForm *form = visibleForm();
    QList<QAbstractButton *> candidates;
    QAbstractButton *ending = nullptr;
    for (QAbstractButton *b : form->client()->findChildren<QAbstractButton *>()) {
        // Only buttons a user could press at this moment are offered; hidden and disabled ones are
        // passed over.
        if (!b->isVisible() || !b->isEnabled())
            continue;
        if (isEndingButton(b))
            ending = b;
        else
            candidates.append(b);
    }
    QAbstractButton *target = nullptr;
    // Ending the program is rare: a storm run should last.
    if (ending && m_rng.chance(0.004))
        target = ending;
    else if (!candidates.isEmpty())
        target = m_rng.pick(candidates);
    if (!target)
        return;
    // Keeps two pixels away from the edges, so the click does not fall on the border. Whether the
    // button really fired is learned from its signal in afterEvent().
    const QRect r = target->rect().adjusted(2, 2, -2, -2);
    const QPoint at(m_rng.between(r.left(), r.right()), m_rng.between(r.top(), r.bottom()));
    note(u"click %1 \"%2\""_s.arg(nameOf(target), target->text()));
    ++m_counts.clicks;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    afterEvent();
}

void Storm::clickAnywhere()
{
    TForm *form = visibleForm();
    QWidget *client = form->client();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QPoint at(m_rng.below(client->width()), m_rng.below(client->height()));
        const QWidget *under = client->childAt(at);
        if (isEndingButton(under))
            continue;
        note(u"click at (%1, %2) of %3 on %4"_s
                 .arg(at.x()).arg(at.y()).arg(nameOf(form), nameOf(under)));
        ++m_counts.clicks;
        const bool twice = m_rng.chance(0.1);
        if (twice)
            note(u"  a double click"_s);
        // Right clicks only where no context menu opens.
        const Qt::MouseButton button = !twice && !isTextWidget(under) && m_rng.chance(0.1) ? Qt::RightButton
                                                                                          : Qt::LeftButton;
        const int spinBefore = m_spinValue;
        int spinStep = 0;
        if (button == Qt::LeftButton && isTickLength(under))
            spinStep = spinStepAt(Form6->SpinEdit1, Form6->SpinEdit1->mapFrom(client, at));
        if (twice)
            QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(client, button, Qt::NoModifier, at);
        if (spinStep != 0) {
            m_spinValue = std::clamp(m_spinValue + spinStep, 1, 10);
            if (twice)
                m_spinValue = std::clamp(m_spinValue + spinStep, 1, 10);
            ++m_counts.spins;
            check(Form6->SpinEdit1->Value() == m_spinValue,
                  u"the spin box reads %1 after a click on its arrow from %2"_s
                      .arg(Form6->SpinEdit1->Value()).arg(spinBefore));
        }
        afterEvent();
        return;
    }
}

// Gives the target the focus by a real click at a random place, so the typing that follows starts
// at varying cursor positions. The click itself may open a cell editor or press nothing, and
// afterEvent() accounts for what it did.
void Storm::focusTextTarget(QWidget *target)
{
    if (auto *grid = qobject_cast<TStringGrid *>(target)) {
        // A cell of the grid, header cells too; sometimes a double click, which
        // opens the editor, sometimes the arrow keys.
        const int col = m_rng.below(grid->ColCount());
        const int row = m_rng.below(grid->RowCount());
        const QPoint at = grid->CellRect(col, row).center();
        note(u"click cell (%1, %2)"_s.arg(col).arg(row));
        ++m_counts.clicks;
        if (m_rng.chance(0.2))
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        afterEvent();
        return;
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(target)) {
        // Aims at the edit field alone. A hit on an arrow would change the value, and this method
        // does not carry that into m_spinValue.
        const QStyleOptionSpinBox option = spinOption(spin);
        const QRect field = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        const QPoint at(m_rng.between(field.left(), field.right()), m_rng.between(field.top(), field.bottom()));
        note(u"click into the tick length at (%1, %2)"_s.arg(at.x()).arg(at.y()));
        ++m_counts.clicks;
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, at);
        afterEvent();
        return;
    }
    QWidget *surface = target;
    // The content of a scroll area, such as a memo, receives the mouse on its viewport, not on the
    // outer frame.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
        surface = area->viewport();
    const QPoint at(m_rng.below(std::max(1, surface->width())), m_rng.below(std::max(1, surface->height())));
    note(u"click into %1 at (%2, %3)"_s.arg(nameOf(target)).arg(at.x()).arg(at.y()));
    ++m_counts.clicks;
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
    afterEvent();
}

void Storm::typeInto()
{
    TForm *form = visibleForm();
    QList<QWidget *> targets;
    for (QWidget *w : form->client()->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        // Line edits must be known to m_texts. This leaves out the spin box's inner edit and an
        // open cell editor, which are reached through the spin box and the grid.
        if ((qobject_cast<QLineEdit *>(w) && m_texts.contains(w)) || (qobject_cast<TMemo *>(w))
            || qobject_cast<TStringGrid *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            targets.append(w);
    }
    if (targets.isEmpty() || m_rng.chance(0.1)) {
        // Keys into whatever has the focus, on any window.
        note(u"keys into the focus of %1 (%2)"_s.arg(nameOf(form), nameOf(QApplication::focusWidget())));
    } else {
        QWidget *target = m_rng.pick(targets);
        // A box already holding a great deal is emptied first, as a pupil would.
        const qsizetype held = qobject_cast<QLineEdit *>(target) ? static_cast<QLineEdit *>(target)->text().size()
            : qobject_cast<TMemo *>(target) && !static_cast<TMemo *>(target)->isReadOnly()
            ? static_cast<TMemo *>(target)->document()->characterCount() : 0;
        // One commit can add thousands of units and each check compares whole texts, so emptying
        // at 20000 keeps the boxes bounded. The target is clicked once more afterwards, so the
        // typing starts from a fresh click.
        if (held > 20000) {
            focusTextTarget(target);
            sendKey(Qt::Key_A, u"a"_s, Qt::ControlModifier);
            sendKey(Qt::Key_Delete, QString(QChar(0x7F)));
        }
        focusTextTarget(target);
    }
    const int pieces = m_rng.between(1, 5);
    for (int i = 0; i < pieces; ++i) {
        const int r = m_rng.below(100);
        if (r < 50) {
            // Typed key by key, one code point a key.
            const int length = m_rng.between(1, 12);
            QList<char32_t> codePoints;
            QString typed;
            for (int k = 0; k < length; ++k) {
                // All characters are drawn and noted before the first is sent, so a failure in the
                // middle still shows the whole text. Control characters are left out here; they
                // have a branch of their own below.
                codePoints.append(randomCodePoint(m_rng, false));
                typed += codePointText(codePoints.back());
            }
            note(u"types %1"_s.arg(shown(typed)));
            for (char32_t cp : codePoints) {
                const QString text = codePointText(cp);
                // Letters and digits carry the code of their upper-case form, the space its own,
                // and everything else an unknown key. The box goes by the text; the code matters
                // for widgets that react to keys, such as a focused button to Space.
                Qt::Key key = Qt::Key_unknown;
                if (cp == U' ')
                    key = Qt::Key_Space;
                else if (QChar::isLetterOrNumber(cp))
                    key = Qt::Key(QChar::toUpper(cp));
                sendKey(key, text);
                m_counts.typedChars += text.size();
            }
        } else if (r < 75) {
            const QString text = randomCommit(m_rng);
            note(u"input method commits %1"_s.arg(shown(text)));
            sendCommit(text);
        } else if (r < 90) {
            // A zero in the second place means that the key brings no text of its own.
            static const QList<std::pair<Qt::Key, char16_t>> keys{
                {Qt::Key_Return, u'\r'}, {Qt::Key_Enter, u'\r'}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Left, 0},
                {Qt::Key_Right, 0}, {Qt::Key_Up, 0}, {Qt::Key_Down, 0}, {Qt::Key_Home, 0}, {Qt::Key_End, 0},
                {Qt::Key_F2, 0}, {Qt::Key_Tab, u'\t'}};
            const auto &[key, ch] = m_rng.pick(keys);
            note(u"key %1"_s.arg(QKeySequence(key).toString()));
            sendKey(key, ch ? QString(QChar(ch)) : QString());
        } else {
            // A control character as a key's text.
            const char32_t cp = fromPool(m_rng, Controls);
            note(u"control character U+%1 as a key"_s.arg(quint32(cp), 4, 16, QLatin1Char('0')));
            sendKey(Qt::Key_unknown, codePointText(cp));
        }
        // A key can press the focused button and so end the program; the remaining pieces would
        // have no window to go to.
        if (m_program->application.Terminated())
            return;
    }
}

void Storm::eraseBox()
{
    TForm *form = visibleForm();
    QList<QWidget *> targets;
    for (QWidget *w : form->client()->findChildren<QWidget *>())
        if (w->isVisible() && ((qobject_cast<QLineEdit *>(w) && m_texts.contains(w)) || qobject_cast<TMemo *>(w)
                               || qobject_cast<TStringGrid *>(w)))
            targets.append(w);
    if (targets.isEmpty())
        return;
    QWidget *target = m_rng.pick(targets);
    focusTextTarget(target);
    note(u"select all and delete"_s);
    // In an open editor or box this selects the text, so the next key removes all of it and the
    // result can be predicted. On a grid cell without an editor it changes nothing, and the
    // deleting key then empties the cell.
    sendKey(Qt::Key_A, u"a"_s, Qt::ControlModifier);
    if (m_program->application.Terminated())
        return;
    // Key and text are drawn separately, so Delete may carry the character 0x08. predict() goes by
    // the key alone.
    sendKey(m_rng.chance(0.5) ? Qt::Key_Delete : Qt::Key_Backspace,
            QString(QChar(m_rng.chance(0.5) ? 0x7F : 0x08)));
}

void Storm::dragPicture()
{
    if (visibleForm() != Form6)
        return tickTimers();
    QWidget *client = Form6->client();
    const std::array<TImage *, 4> images{Form6->Image1, Form6->Image2, Form6->Image3, Form6->Image4};
    QList<TImage *> visiblePictures;
    for (TImage *image : images)
        if (image->isVisible())
            visiblePictures.append(image);
    if (visiblePictures.isEmpty()) {
        // Nothing to drag before "Пуск": start a game.
        note(u"click Пуск to get pictures"_s);
        ++m_counts.clicks;
        QTest::mouseClick(Form6->BitBtn2, Qt::LeftButton);
        afterEvent();
        return;
    }
    TImage *picked = m_rng.pick(visiblePictures);
    const QPoint press = picked->pos() + QPoint(m_rng.below(picked->width()), m_rng.below(picked->height()));
    // The window system gives the press to the topmost control under the mouse.
    QWidget *under = client->childAt(press);
    TImage *taken = nullptr;
    for (TImage *image : images)
        if (under == image)
            taken = image;
    std::array<QPoint, 4> before;
    for (int i = 0; i < 4; ++i)
        before[i] = images[i]->pos();

    // Right presses only on a picture: elsewhere they would open context menus.
    const Qt::MouseButton button = taken && m_rng.chance(0.1) ? Qt::RightButton : Qt::LeftButton;
    const int moves = m_rng.between(0, 5);
    QPoint last = press;
    note(u"drag from (%1, %2), %3 moves, onto %4"_s
             .arg(press.x()).arg(press.y()).arg(moves)
             .arg(nameOf(under)));
    ++m_counts.drags;
    // A picture dragged under the tick length leaves the spin box on top: a press
    // on one of its arrows steps it once. Moving on with the button held does not
    // step it again: that needs the auto-repeat, a timer the storm never fires.
    const int spinStep = button == Qt::LeftButton && isTickLength(under)
        ? spinStepAt(Form6->SpinEdit1, Form6->SpinEdit1->mapFrom(client, press))
        : 0;
    QTest::mousePress(client, button, Qt::NoModifier, press);
    for (int i = 0; i < moves; ++i) {
        last = QPoint(m_rng.between(-150, client->width() + 150), m_rng.between(-150, client->height() + 150));
        QTest::mouseMove(client, last);
    }
    QTest::mouseRelease(client, button, Qt::NoModifier, last);
    const bool anyClick = !m_activated.isEmpty();
    if (spinStep != 0) {
        note(u"  the press stepped the tick length by %1"_s.arg(spinStep));
        m_spinValue = std::clamp(m_spinValue + spinStep, 1, 10);
        ++m_counts.spins;
    }
    afterEvent();
    if (anyClick)
        return; // a button took the press and its handler moved the pictures
    for (int i = 0; i < 4; ++i) {
        const QPoint expected = images[i] == taken ? before[i] + (last - press) : before[i];
        check(images[i]->pos() == expected, u"picture %1 lies at (%2, %3), expected (%4, %5)"_s
                                                .arg(i + 1).arg(images[i]->x()).arg(images[i]->y())
                                                .arg(expected.x()).arg(expected.y()));
        check(images[i]->Tag == 0, u"picture %1 still grabbed after the release"_s.arg(i + 1));
    }
}

void Storm::tickTimers()
{
    // The reminder and the countdown tick also while the quiz is hidden.
    const int r = m_rng.below(100);
    // 60% of these steps fire one tick, 32% fire 2 to 10, and 8% fire 100. As the gauge holds at
    // most 100, the last kind is enough to bring a countdown to its end.
    const int ticks = r < 60 ? 1 : r < 92 ? m_rng.between(2, 10) : 100;
    const bool running = Form6->Timer2->Enabled();
    const int progress = Form6->Gauge1->Progress();
    note(u"%1 tick(s)%2"_s.arg(ticks).arg(running ? u", countdown running"_s : QString()));
    Form6->Timer1->Fire();
    for (int i = 0; i < ticks; ++i)
        Form6->Timer2->Fire();
    m_counts.ticks += ticks + 1;
    afterEvent();
    // Compared only if the ticks do not use up the gauge: from 30, ten ticks must leave 20.
    // Reaching zero ends the round, and what the gauge shows then is left to checkQuiz(). The
    // interval follows the spin box in tenths of a second, so 3 means 300 ms.
    if (running && ticks < progress) {
        check(Form6->Gauge1->Progress() == progress - ticks,
              u"the gauge reads %1 after %2 ticks from %3"_s.arg(Form6->Gauge1->Progress()).arg(ticks).arg(progress));
        check(Form6->Timer2->Interval() == m_spinValue * 100,
              u"the tick length is %1 ms with the spin box at %2"_s.arg(Form6->Timer2->Interval()).arg(m_spinValue));
    }
    // Firing a timer that is switched off must have no effect on the gauge.
    if (!running)
        check(Form6->Gauge1->Progress() == progress, u"a stopped countdown moved"_s);
}

void Storm::spinArrow()
{
    if (visibleForm() != Form6)
        return navigate();
    TSpinEdit *spin = Form6->SpinEdit1;
    ++m_counts.spins;
    const bool up = m_rng.chance(0.5);
    // Arrow clicks are checked here against a clamped step. The key variant goes through
    // sendKey(), where verify() updates the expected value.
    if (m_rng.chance(0.6)) {
        const QStyleOptionSpinBox option = spinOption(spin);
        const QRect arrow = spin->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                          up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
        note(u"spin arrow %1"_s.arg(up ? u"up"_s : u"down"_s));
        ++m_counts.clicks;
        const int before = m_spinValue;
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, arrow.center());
        afterEvent();
        const int expected = std::clamp(before + (up ? 1 : -1), 1, 10);
        check(spin->Value() == expected,
              u"the spin box reads %1 after an arrow click from %2"_s.arg(spin->Value()).arg(before));
        m_spinValue = spin->Value();
    } else {
        focusTextTarget(spin);
        note(u"spin key %1"_s.arg(up ? u"up"_s : u"down"_s));
        sendKey(up ? Qt::Key_Up : Qt::Key_Down, QString());
    }
}

void Storm::navigate()
{
    TForm *form = visibleForm();
    QAbstractButton *button = nullptr;
    if (form == Form1) {
        // The button that ends the program is left out, so navigating cannot stop a run.
        const QList<QAbstractButton *> menu{Form1->Button1, Form1->Button3, Form1->Button4,
                                            Form1->Button5, Form1->Button6, Form1->Button7};
        button = m_rng.pick(menu);
    } else if (m_rng.chance(0.15)) {
        // The window system's close request (title-bar box or window menu).
        note(u"window close request on %1"_s.arg(nameOf(form)));
        ++m_counts.navigations;
        // Closing a window other than the menu is expected to lead back to the menu, like its own
        // return button, and not to end the program. No button signal announces this, so the
        // expectation is set by hand.
        m_expectedVisible = Form1;
        form->close();
        afterEvent();
        return;
    } else if (form == Form2) button = Form2->Button1;
    else if (form == Form3) button = Form3->Button4;
    else if (form == Form4) button = Form4->Button2;
    else if (form == Form5) button = Form5->Button1;
    else if (form == Form6) button = Form6->BitBtn3;
    else if (form == Form7) button = Form7->Button1;
    note(u"navigate: %1 \"%2\""_s.arg(nameOf(button), button->text()));
    ++m_counts.clicks;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    afterEvent();
}

// ---- Invariants after every step -------------------------------------------------

void Storm::checkStep()
{
    check(!QApplication::activeModalWidget(), u"a modal dialog is left open"_s);
    check(!QApplication::activePopupWidget(), u"a popup is left open"_s);

    const auto &dialogs = m_program->dialogs.dialogs;
    // The list of dialogs only grows while a program runs, and startProgram() sets the baseline
    // back to 0 for the new list; otherwise this unsigned difference would wrap around.
    const size_t fresh = dialogs.size() - m_dialogsBefore;
    check(fresh <= 1, u"%1 dialogs in one step"_s.arg(fresh));
    int errors = 0;
    int infos = 0;
    for (size_t i = m_dialogsBefore; i < dialogs.size(); ++i) {
        if (dialogs[i].kind == RecordedDialog::Error) {
            ++errors;
            check(m_expectedErrorTexts.contains(dialogs[i].text),
                  u"an unexpected error dialog: %1"_s.arg(shown(dialogs[i].text)));
        } else {
            ++infos;
        }
    }
    check(errors == m_expectedErrors, u"%1 error dialogs, %2 expected"_s.arg(errors).arg(m_expectedErrors));
    m_counts.errorDialogs += errors;
    m_counts.infoDialogs += infos;

    // Either both hold or neither: an end without its button fails, and so does a button without
    // an end. After a proper end the windows are not looked at any more.
    if (m_expectEnd || m_program->application.Terminated()) {
        check(m_expectEnd && m_program->application.Terminated(),
              u"the program ended (%1) without its ending button, or did not end on it"_s
                  .arg(m_program->application.Terminated()));
        return;
    }

    const QList<TForm *> visible = m_program->visibleForms();
    check(visible.size() == 1, u"%1 windows visible"_s.arg(visible.size()));
    if (m_expectedVisible)
        check(visible.front() == m_expectedVisible, u"%1 is visible, %2 expected"_s
                                                        .arg(nameOf(visible.front()), nameOf(m_expectedVisible)));
    check(m_program->application.ActiveForm() == visible.front(), u"the visible window is not the active one"_s);
    check(QApplication::activeWindow() == visible.front(), u"the window system's active window is another"_s);

    // Every box holds what was typed and appended, nothing less, nothing else.
    for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
        const QString actual = qobject_cast<const QLineEdit *>(it.key())
            ? static_cast<const QLineEdit *>(it.key())->text()
            : rawText(static_cast<const QPlainTextEdit *>(it.key()));
        check(actual == it.value(), u"%1 of %2 holds %3 instead of %4"_s
                                        .arg(nameOf(it.key()), nameOf(it.key()->window()),
                                             shown(actual), shown(it.value())));
    }
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r)
            check(Form5->StringGrid1->Cells(c, r) == m_cells[c][r],
                  u"cell (%1, %2) holds %3 instead of %4"_s
                      .arg(c).arg(r).arg(shown(Form5->StringGrid1->Cells(c, r)), shown(m_cells[c][r])));
    check(Form6->SpinEdit1->Value() == m_spinValue,
          u"the tick length is %1, expected %2"_s.arg(Form6->SpinEdit1->Value()).arg(m_spinValue));
    // isHidden() asks whether the control itself was hidden, while isVisible() would also be false
    // whenever its window is not on the screen. These checks therefore hold on whichever window
    // the storm is.
    check(!m_label3Shown || !Form7->Label3->isHidden(), u"the problem statement went away"_s);
    check(!m_image2Shown || !Form7->Image2->isHidden(), u"the formula went away"_s);
    if (m_label3Shown == Form7->Label3->isHidden())
        check(false, u"the problem statement is shown without its button"_s);
    const int pictures = int(!Form3->Image1->isHidden()) + int(!Form3->Image2->isHidden()) + int(!Form3->Image3->isHidden());
    check(pictures <= 1, u"%1 circuit pictures at once"_s.arg(pictures));
    checkQuiz();
}

void Storm::checkQuiz()
{
    const quiz::Game &game = Form6->game();
    // Round 0 is the state without a game, 1 to 4 are the rounds being played, and 5 is a finished
    // game. The score cannot exceed the rounds already completed: at most 2 in round 3, and 0 in
    // rounds 0 and 1.
    check(game.RoundNo >= 0 && game.RoundNo <= 5, u"RoundNo is %1"_s.arg(game.RoundNo));
    check(game.Score >= 0 && game.Score <= 4 && game.Score <= std::max(0, game.RoundNo - 1),
          u"Score is %1 in round %2"_s.arg(game.Score).arg(game.RoundNo));
    const int gauge = Form6->Gauge1->Progress();
    check(gauge >= 0 && gauge <= 100, u"the gauge reads %1"_s.arg(gauge));
    check(gauge == game.Countdown, u"the gauge reads %1, the countdown %2"_s.arg(gauge).arg(game.Countdown));
    // The captions follow the round: none after "Вихід", the last round's after the end.
    QString left, right;
    if (game.RoundNo >= 1) {
        // After the game the captions of round 4 remain, so round 5 is looked up as 4.
        const quiz::RoundSetup setup = quiz::SetupOf(std::min(game.RoundNo, 4));
        left = setup.LeftCaption;
        right = setup.RightCaption;
    }
    check(Form6->Label2->Caption() == left && Form6->Label3->Caption() == right,
          u"round %1 shows the captions %2 and %3"_s
              .arg(game.RoundNo).arg(shown(Form6->Label2->Caption()), shown(Form6->Label3->Caption())));
    check(!Form6->Timer2->Enabled() || (game.RoundNo >= 1 && game.RoundNo <= 4),
          u"the countdown runs in round %1"_s.arg(game.RoundNo));

    const size_t infos = std::count_if(m_program->dialogs.dialogs.begin() + qsizetype(m_dialogsBefore),
                                       m_program->dialogs.dialogs.end(),
                                       [](const RecordedDialog &d) { return d.kind == RecordedDialog::Information; });
    if (infos > 0) {
        check(game.RoundNo == 5, u"a message outside the end of a game"_s);
        // checkStep() has already allowed at most one new dialog, so the last one recorded is this
        // message.
        check(m_program->dialogs.dialogs.back().text == quiz::ResultMessage(quiz::Mark(game.Score)),
              u"the end message reads %1"_s.arg(shown(m_program->dialogs.dialogs.back().text)));
        m_gameFinished = true;
    }
    check(Form6->Timer1->Enabled() == !m_gameFinished,
          u"the reminder %1 after %2 game end"_s
              .arg(Form6->Timer1->Enabled() ? u"blinks"_s : u"stands still"_s,
                   m_gameFinished ? u"a"_s : u"no"_s));
    // Applies only if a game was under way when the step began and the step led back to the menu
    // with the round reset to 0.
    if (m_expectedVisible == Form1 && m_roundBefore != 0 && game.RoundNo == 0)
        check(Form6->Image1->isHidden() && Form6->Image4->isHidden(), u"the quiz's exit left pictures shown"_s);
}

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void storm();
};

void TestStorm::initTestCase()
{
    // Ticks come only from the storm: the same seed gives the same storm.
    TTimer::setEventLoopTicks(false);
    // The names are relative, so the test must run in the directory holding these files. If one is
    // missing, this function fails and the storm is not started.
    for (const char *file : {"0.bmp", "11.bmp", "ding.wav", "tada.wav", "chord.wav"})
        QVERIFY2(QFile::exists(QString::fromLatin1(file)), file);
}

void TestStorm::storm()
{
    bool ok = false;
    qint64 steps = qEnvironmentVariable("LABWORKS_STORM_STEPS").toLongLong(&ok);
    if (!ok || steps <= 0)
        steps = DefaultSteps;
    quint64 seed = qEnvironmentVariable("LABWORKS_STORM_SEED").toULongLong(&ok);
    // Only the conversion is tested, so 0 can be given as a seed.
    if (!ok)
        seed = DefaultSeed;
    const bool trace = qEnvironmentVariableIntValue("LABWORKS_STORM_TRACE") != 0;
    qInfo().noquote() << u"storm: seed %1, %2 steps"_s.arg(seed).arg(steps);

    Storm storm(seed, steps, trace);
    QString failure;
    // The failure is kept instead of being reported at once, so the summary below is printed for a
    // broken storm too, with the counts reached by then.
    try {
        storm.run();
    } catch (const StormFailure &f) {
        failure = f.what;
    }
    const Counts &c = storm.counts();
    qInfo().noquote() << u"storm summary: seed %1, steps %2, clicks %3, keystrokes %4, input-method "
                                        u"commits %5 (%6 characters typed), drags %7, ticks %8, navigations %9, "
                                        u"spins %10, dialogs seen %11 (%12 error, %13 message), keys to an open dialog %14, "
                                        u"clicks to an open dialog %15, runs ended %16"_s
                             .arg(seed).arg(c.steps).arg(c.clicks).arg(c.keystrokes).arg(c.commits)
                             .arg(c.typedChars).arg(c.drags).arg(c.ticks).arg(c.navigations).arg(c.spins)
                             .arg(c.errorDialogs + c.infoDialogs).arg(c.errorDialogs).arg(c.infoDialogs)
                             .arg(c.keysToDialogs).arg(c.clicksToDialogs).arg(c.runsEnded);
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

// Creates the QApplication that the widgets and the storm's event filter need. The generated file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStorm)
#include "test_storm.moc"
