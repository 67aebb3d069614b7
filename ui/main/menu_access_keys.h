#pragma once

#include <QStringList>

namespace kelvaro {

// The captions of a menu's items, in order, each given an access key as the system's automatic
// access keys are given: a letter or digit of the caption that no earlier item has taken (case
// does not count), the first letters of its words before the others; a caption with none left
// gets none. The key is marked by an "&" before it, and an "&" of the caption itself is doubled.
QStringList WithAutomaticAccessKeys(const QStringList& captions);

}  // namespace kelvaro
