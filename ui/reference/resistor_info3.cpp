#include "resistor_info3.h"

#include "app_fonts.h"
#include "guide_picture.h"
#include "reference_window.h"

using namespace kelvaro;

TForm4* Form4 = nullptr;

// The client area is two rows shorter than the picture: its last rows, plain background, are cut.
TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
  const TReferenceLayout layout(this, {.Position = {372, 216},
                                       .ClientSize = {374, 149},
                                       .ContentExtent = {374, 151},
                                       .Scaled = false,
                                       .FontFamily = GothicFamily(),
                                       .FontPixelHeight = GothicFontPixelHeight});
  Image1 = layout.AddPicture("Image1", DrawJapaneseGuidePicture(), {0, 0, 374, 151});
}
