#pragma once

#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/picture_box.h"

// Where a window of the given outer size stands centred on a screen of the given size, in twips: half the
// difference, rounded down to a multiple of 10 (toward minus infinity, for a window larger than the screen).
double centredOffset(double screenSize, double windowSize);

// The info window: how to obtain the software (the vendor's address, web addresses, the product logo) and a
// back link. It also measures the screen for centring the main window.
class Subs : public forms::Form {
public:
    Subs();

    // x and y come in as the outer width and height of the window to centre and go out as its left and top
    // position, in twips. The info window is unloaded afterwards.
    void checkpix(double& x, double& y);

    void Label6_Click();

    // Shows the info window modally, with its artwork.
    void showModal();

    forms::PictureBox Picture1;
    forms::ControlArray<forms::Label> Label2;
    forms::ControlArray<forms::Label> Label4;
    forms::ControlArray<forms::Label> Label3;
    forms::Label Label6;
    forms::Image Image1;
};
