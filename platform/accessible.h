#pragma once
// What screen readers see of the controls drawn on their window: a label is
// static text named by its caption as shown, a picture is a graphic (with the
// moves its window offers as actions), a frame is a graphic and the gauge a
// progress bar (with its percentage as its value), rather than anonymous areas.
// Names and descriptions of pictures, frames and the gauge are set by each window.

class QWidget;

namespace accessibility {

//! Registers the accessible kinds of TLabel, TImage, TShape and TGauge; cheap to
//! call again.
void registerControls();

//! Tells assistive technology that \a control's name changed.
void nameChanged(QWidget *control);
//! Tells assistive technology that \a control started or stopped showing
//! although its widget stayed visible (a label that became empty or not).
void showingChanged(QWidget *control);

} // namespace accessibility
