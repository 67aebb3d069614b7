#include "resistor_info.h"

#include "app_fonts.h"
#include "reference_window.h"
#include "resistor_reference_pictures.h"

using namespace kelvaro;

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  const TReferenceLayout layout(this, {.Position = {326, 305},
                                       .ClientSize = {443, 261},
                                       .ContentExtent = {443, 261},
                                       .Scaled = true,
                                       .FontFamily = TahomaFamily(),
                                       .FontPixelHeight = WindowFontPixelHeight});
  Image2 = layout.AddPicture("Image2", DrawStandardValuesPicture(), {4, 4, 439, 57});
  Label1 = layout.AddLabel("Label1", MakerName, {364, 240});
  Label2 = layout.AddLabel("Label2", MakerNotice, {364, 228});
  Image4 = layout.AddPicture("Image4", DrawSeriesParallelPicture(), {356, 64, 85, 85});
  Image1 = layout.AddPicture("Image1", DrawColourCodePicture(), {4, 64, 333, 197});
}
