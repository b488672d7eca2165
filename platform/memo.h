#pragma once
// TMemo: a multi-line text box. Lines.Add appends a line that always starts on a
// new line of its own, also after text the user typed without ending the line;
// appending stays cheap however long the box grows (nothing is ever trimmed).
// Undo takes back only what the user typed since the program last appended.
// A read-only box is still read with the keyboard: the arrow keys move an
// unseen caret through its lines (a screen reader says each line it reaches),
// and Shift with them selects, as in any text the user cannot change.

#include "colors.h"
#include "control.h"

#include <QPlainTextEdit>

#include <optional>

class TMemo;

//! The box's lines, as the library's string list of a memo.
class TMemoLines
{
public:
    explicit TMemoLines(TMemo &memo) : m_memo(memo) {}
    void Add(const QString &line);
    void Clear();
    //! Number of lines; a final empty line (text ending in a line break) does not count.
    int Count() const;
    QString operator[](int index) const;
    QStringList toStringList() const;

private:
    TMemo &m_memo;
};

class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    TMemo(QWidget *parent, int left, int top, int width, int height, const QString &text);

    TMemoLines Lines{*this};
    void Clear();
    QString Text() const { return toPlainText(); }
    void setColor(TColor color);
    void setFontColor(TColor color);
    void setBorder(bool border);
    //! Scroll bars (both directions); the designs have none.
    void setScrollBars(bool scrollBars);
    void setWordWrap(bool wrap);
    //! The inner margin around the text; like a new font, taken up when the box
    //! is first shown (laying the text out anew loads its font).
    void setDocumentMargin(qreal margin);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    //! The caret's width while the box can be edited.
    int m_caretWidth;
    controls::HeldUntilShown m_fontChange;
    std::optional<qreal> m_heldMargin;
};
