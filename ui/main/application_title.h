#pragma once

#include <QString>

namespace kelvaro {

// The application's title, where the window system shows the program as a whole and on the error
// box: the executable's file name up to its first dot, every letter after the first in lower case
// ("KELVARO.EXE" gives "Kelvaro", "kelvaro" stays "kelvaro"). The main window's caption is its own.
QString ApplicationTitleFromPath(const QString& executablePath);

// The title of the running program.
QString ApplicationTitle();

}  // namespace kelvaro
