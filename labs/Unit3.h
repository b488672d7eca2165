#pragma once
// The circuit synthesis viewer: three pictures of one worked example (the truth
// table, the logic diagram synthesised from it and the waveforms of its
// simulation), one at a time. Which picture is visible is kept in the pictures
// themselves. On the diagram the pupil sets the inputs x, y, z at its three clock
// sources (a click or a tap, the keys X, Y, Z, or Tab to a source and Space): its
// level boxes then show the levels the nets settle to, the truth table marks the
// inputs' row when next shown, and a screen reader hears the inputs and outputs.
// The inputs and what follows from them are the circuit inputs' (circuit_inputs.h),
// which the switches on the sources forward every turn to; they start at 000,
// where the diagram is the drawing as it is.

#include "button.h"
#include "circuit_inputs.h"
#include "circuit_view.h"
#include "form.h"
#include "image.h"
#include "picture_switch.h"

#include <memory>

class TForm3 : public TForm
{
    Q_OBJECT
public:
    TForm3();

    TImage *Image1;
    TImage *Image2;
    TImage *Image3;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button4;
    //! The sources x, y, z on the diagram (children of Image2, shown with it).
    TPictureSwitch *Switch1;
    TPictureSwitch *Switch2;
    TPictureSwitch *Switch3;

    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    //! An input was set: the diagram shows its levels, the pupil hears them.
    void SwitchClick(QObject *Sender);

    circuit_view::Inputs Inputs() const;

private:
    circuit_view::CircuitInputs m_inputs;
    //! The diagram as drawn, made when the pupil first sets an input.
    std::unique_ptr<circuit_view::LiveDiagram> m_diagram;
    //! The truth table as drawn, kept once a row is marked on it.
    QImage m_truthTable;
    //! The row the truth table's picture marks, -1 while it marks none.
    int m_markedRow = -1;
};

extern TForm3 *Form3;
