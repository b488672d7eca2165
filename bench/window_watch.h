#pragma once
// What the window benchmarks share: a dialog sink that only counts, and a watch
// that waits for a widget's next paint.

#include "sinks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

class SilentDialogs final : public DialogSink
{
public:
    void error(QWidget *, const QString &, const QString &) override { ++count; }
    void information(QWidget *, const QString &, const QString &) override { ++count; }
    int count = 0;
};

//! Notes whether a widget painted since arm().
class PaintWatch : public QObject
{
public:
    void arm(QWidget *widget)
    {
        m_painted = false;
        m_widget = widget;
        widget->installEventFilter(this);
    }
    //! Handles events until the armed widget has painted, at most \a rounds times.
    void wait(int rounds = 1000)
    {
        for (int i = 0; i < rounds && !m_painted; ++i)
            QCoreApplication::processEvents();
        m_widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget *m_widget = nullptr;
    bool m_painted = false;
};
