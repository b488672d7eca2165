#pragma once
// What screen readers see of the controls drawn on their window: a label is
// static text named by its caption as shown, a picture is a graphic (with the
// moves its window offers as actions), a frame is a graphic and the gauge a
// progress bar (with its percentage as its value), rather than anonymous areas.
// Names and descriptions of pictures, frames and the gauge are set by each window.
// A window is a window to them (a frame named by its caption), and a window can
// say what changed where the focus is not (announce).

#include <functional>

class QAccessibleEvent;
class QString;
class QWidget;

namespace accessibility {

//! Registers the accessible kinds of TForm, TLabel, TImage, TShape and TGauge;
//! cheap to call again.
void registerControls();

//! Whether assistive technology listens now: Qt's own word, kept up to date as a
//! reader comes and goes.
bool isActive();

//! Makes \a control a Tab stop while assistive technology listens, and no stop
//! otherwise: for a control that draws no focus mark (a label), which a sighted
//! keyboard user would tab onto without seeing where the focus went. It follows
//! readers that come and go; should one go while \a control has the focus, the
//! focus goes on to the next control of its window.
void tabStopWhileActive(QWidget *control);

//! Tells assistive technology that \a control's name changed.
void nameChanged(QWidget *control);
//! Tells assistive technology that \a control started or stopped showing
//! although its widget stayed visible (a label that became empty or not).
void showingChanged(QWidget *control);
//! Tells assistive technology that \a control's value is now \a value.
void valueChanged(QWidget *control, int value);
//! Tells assistive technology that \a control was checked or unchecked.
void checkedChanged(QWidget *control);

//! Has assistive technology say \a text, without moving the focus: what a handler
//! changed where the pupil's focus is not (a result, a round's captions). Texts
//! announced while one handler runs are said together, in order, once it ended
//! (or before a modal dialog that it opens, see sayPending), so that none cuts
//! another off. Nothing is said while no assistive technology listens or
//! \a context's window is hidden; nothing on the screen changes.
void announce(QWidget *context, const QString &text);

//! Has assistive technology say at once what the running handler announced so
//! far, rather than once it ended: for the moment before a modal dialog opens,
//! whose reading would cut off what is said after it (the dialog runs the event
//! loop, and with it whatever waited for the handler's end).
void sayPending();

//! Also hands every accessibility event of the platform's controls and every
//! announcement to \a recorder, until it is set to nothing. For tests: without
//! a platform reader (offscreen) Qt passes no event on.
void setEventRecorder(std::function<void(QAccessibleEvent *)> recorder);

} // namespace accessibility
