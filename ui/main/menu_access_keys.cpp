#include "menu_access_keys.h"

#include <QList>
#include <QSet>

namespace kelvaro {

namespace {

// Positions of the caption's letters and digits that can be access keys: the first letters of
// its words, then the rest, each group from left to right.
QList<qsizetype> KeyCandidates(const QString& caption) {
  QList<qsizetype> wordStarts;
  QList<qsizetype> others;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (!caption[i].isLetterOrNumber()) continue;
    const bool startsWord = i == 0 || !caption[i - 1].isLetterOrNumber();
    (startsWord ? wordStarts : others).append(i);
  }
  return wordStarts + others;
}

}  // namespace

QStringList WithAutomaticAccessKeys(const QStringList& captions) {
  QSet<QString> taken;
  QStringList marked;
  for (const QString& caption : captions) {
    qsizetype key = -1;
    for (const qsizetype candidate : KeyCandidates(caption)) {
      const QString folded = caption[candidate].toUpper();
      if (taken.contains(folded)) continue;
      taken.insert(folded);
      key = candidate;
      break;
    }
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (i == key) text += QLatin1Char('&');
      text += caption[i];
      if (caption[i] == QLatin1Char('&')) text += QLatin1Char('&');
    }
    marked << text;
  }
  return marked;
}

}  // namespace kelvaro
