#pragma once

// A combo box of an option's choices, named as the command line names them (option_choices.h),
// and the choice it shows.

#include <QComboBox>
#include <QString>
#include <array>
#include <cstddef>
#include <string_view>

#include "listing/option_choices.h"

namespace kelvaro {

inline QString Latin1Text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Fills the combo with the choices' names in order, `chosen` shown.
template <typename T, std::size_t Count>
void FillChoices(QComboBox& combo, const std::array<TChoice<T>, Count>& choices, T chosen) {
  for (const auto& [name, value] : choices) {
    combo.addItem(Latin1Text(name));
    if (value == chosen) combo.setCurrentIndex(combo.count() - 1);
  }
}

template <typename T, std::size_t Count>
QComboBox* ChoiceCombo(const std::array<TChoice<T>, Count>& choices, T chosen) {
  auto* combo = new QComboBox;
  FillChoices(*combo, choices, chosen);
  return combo;
}

template <typename T, std::size_t Count>
T ChoiceOf(const std::array<TChoice<T>, Count>& choices, const QComboBox& combo) {
  return choices[static_cast<std::size_t>(combo.currentIndex())].second;
}

}  // namespace kelvaro
