#pragma once
// What screen readers see of the controls drawn on their window: a picture is a
// graphic and the gauge a progress bar (with its percentage as its value) rather
// than an anonymous area. Names and descriptions are set by each window.

namespace accessibility {

//! Registers the accessible kinds of TImage and TGauge; cheap to call again.
void registerControls();

} // namespace accessibility
