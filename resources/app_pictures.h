#pragma once

#include <QImage>
#include <QPixmap>

namespace kelvaro {

// The program's icons and button pictures, drawn at their pixel sizes.
//
// The resistor of both icons lies across the full 32-pixel width in rows 7 to 23: end caps of
// 9 x 17 pixels, a middle part of 14 x 13, a one-pixel black outline, and four 3-pixel bands.

// Window and program icon, 32 x 32 ARGB: body #FFFFC0, everything but the resistor transparent.
QImage DrawWindowIcon();

// Icon of the reference windows: the same drawing with the darker body #EEEAB7.
QImage DrawReferenceIcon();

// Icon of Kelvaro Networks, 32 x 32 ARGB: two of the window icon's resistors at 22 x 11 pixels,
// in parallel: rungs at rows 2..12 and 19..29 (columns 5..26) between one-pixel black rails in
// columns 2 and 29 (rows 7..24), leads at rows 7 and 24 from the rails to the resistors and at
// row 15 out of the rails to the icon's edges; everything else transparent.
QImage DrawNetworksIcon();

// Calculate button picture, 32 x 32, opaque: the window icon's resistor on white.
QImage DrawCalculatePicture();

// Help button picture, 80 x 16, 16 colours: "HELP" in bold green and a black "?" on light grey.
QImage DrawHelpPicture();

// Home page button picture, 80 x 16, 16 colours: the maker's mark in yellow on light grey.
QImage DrawMakerMarkPicture();

// A button picture made ready for a button: the colour of its lower-left pixel becomes transparent.
QPixmap ButtonPixmap(const QImage& picture);

}  // namespace kelvaro
