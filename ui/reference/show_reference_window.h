#pragma once

#include <QWidget>

namespace kelvaro {

// Shows a reference window without modality: a hidden window comes back with the place, size
// and state it had when it was hidden; a shown one keeps them. Either way it is raised and
// activated. A minimised window stays minimised.
void ShowReferenceWindow(QWidget* window);

}  // namespace kelvaro
