#include "resistor_info2.h"

#include "app_fonts.h"
#include "reference_window.h"
#include "value_reference_pictures.h"

using namespace kelvaro;

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
  const TReferenceLayout layout(this, {.Position = {360, 265},
                                       .ClientSize = {477, 297},
                                       .ContentExtent = {477, 297},
                                       .Scaled = true,
                                       .FontFamily = TahomaFamily(),
                                       .FontPixelHeight = WindowFontPixelHeight});
  Image2 = layout.AddPicture("Image2", DrawValueCodesPicture(), {4, 4, 261, 153});
  Image1 = layout.AddPicture("Image1", DrawToleranceCodesPicture(), {268, 4, 209, 165});
  Image3 = layout.AddPicture("Image3", DrawResistorDimensionsPicture(), {5, 160, 245, 137});
  Label1 = layout.AddLabel("Label1", MakerName, {396, 276});
  Label2 = layout.AddLabel("Label2", MakerNotice, {396, 264});
}
