#include "memo.h"

#include "control.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <utility>

void TMemoLines::Add(const QString &line)
{
    QTextCursor cursor(m_memo.document());
    cursor.movePosition(QTextCursor::End);
    // A new line of its own: only an already empty last line is reused, so text
    // the user left unfinished keeps its line.
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    // The program's lines are not the pupil's edit: Ctrl+Z must never take them
    // away. As in the library's memo, an append ends the undo history, so what
    // is typed after it stays undoable and nothing undoes past it.
    m_memo.document()->clearUndoRedoStacks();
    // The caret follows to the end and the view with it: the box has no scroll
    // bars, so lines added below its bottom would otherwise never be seen.
    m_memo.setTextCursor(cursor);
}

void TMemoLines::Clear()
{
    m_memo.Clear();
}

int TMemoLines::Count() const
{
    const QTextDocument *doc = m_memo.document();
    int count = doc->blockCount();
    if (count > 0 && doc->lastBlock().text().isEmpty())
        --count;
    return count;
}

QString TMemoLines::operator[](int index) const
{
    return m_memo.document()->findBlockByNumber(index).text();
}

QStringList TMemoLines::toStringList() const
{
    QStringList lines;
    const int count = Count();
    QTextBlock block = m_memo.document()->firstBlock();
    for (int i = 0; i < count && block.isValid(); ++i, block = block.next())
        lines.append(block.text());
    return lines;
}

TMemo::TMemo(QWidget *parent, int left, int top, int width, int height, const QString &text)
    : QPlainTextEdit(text), m_caretWidth(cursorWidth())
{
    // Made without its window and then put into it: Qt lays the text out as the
    // box is made, which would load the window's font before any window is shown;
    // put into the window afterwards, the box takes that font up as a font change
    // when it is first shown.
    setParent(parent);
    controls::place(this, left, top, width, height);
    setWordWrap(true);
    // Tab moves on to the next control, as in every other box of the program.
    setTabChangesFocus(true);
}

void TMemo::Clear()
{
    if (!m_fontChange.waiting()) {
        clear();
        return;
    }
    // Before the box is first shown, Qt would size its scroll bars to the lines
    // of the box's font, which loads that font; the box sizes them anew when it
    // is shown.
    const QSignalBlocker unsized(document()->documentLayout());
    clear();
}

bool TMemo::event(QEvent *event)
{
    if (m_fontChange.shown(event)) {
        QEvent change(QEvent::FontChange);
        QPlainTextEdit::changeEvent(&change);
        if (m_heldMargin)
            document()->setDocumentMargin(*std::exchange(m_heldMargin, std::nullopt));
    }
    return QPlainTextEdit::event(event);
}

void TMemo::setDocumentMargin(qreal margin)
{
    if (m_fontChange.hold())
        m_heldMargin = margin;
    else
        document()->setDocumentMargin(margin);
}

void TMemo::changeEvent(QEvent *event)
{
    // A new font is taken up when the box is first shown.
    if (event->type() == QEvent::FontChange && m_fontChange.hold())
        return;
    QPlainTextEdit::changeEvent(event);
    if (event->type() != QEvent::ReadOnlyChange)
        return;
    // Qt leaves a read-only box to the mouse alone. The caret stays unseen, so
    // the box looks as a read-only one always did.
    if (isReadOnly()) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setCursorWidth(0);
    } else {
        setCursorWidth(m_caretWidth);
    }
}

void TMemo::setColor(TColor color)
{
    controls::setRoleColor(this, QPalette::Base, color);
}

void TMemo::setFontColor(TColor color)
{
    controls::setRoleColor(this, QPalette::Text, color);
}

void TMemo::setBorder(bool border)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TMemo::setScrollBars(bool scrollBars)
{
    const auto policy = scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void TMemo::setWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}
