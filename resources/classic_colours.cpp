#include "classic_colours.h"

#include <QColor>

namespace kelvaro {

namespace {

// Qt's roles without a system colour of their own take the nearest classic one.
constexpr QRgb MidColour = 0xFFA0A0A0;  // between the button face and its shadow
constexpr QRgb LinkColour = 0xFF0000FF;
constexpr QRgb VisitedLinkColour = 0xFF800080;

QRgb RoleColour(QPalette::ColorGroup group, QPalette::ColorRole role) {
  const bool disabled = group == QPalette::Disabled;
  switch (role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::ButtonText:
      return disabled ? GrayTextColour : WindowTextColour;
    case QPalette::Button:
    case QPalette::Window:
    case QPalette::Midlight:
      return ButtonFaceColour;
    case QPalette::Light:
    case QPalette::BrightText:
      return ButtonHighlightColour;
    case QPalette::Dark:
      return ButtonShadowColour;
    case QPalette::Mid:
      return MidColour;
    case QPalette::Shadow:
      return DarkShadowColour;
    case QPalette::Base:
    case QPalette::AlternateBase:
      return disabled ? ButtonFaceColour : WindowColour;
    case QPalette::Highlight:
      return HighlightColour;
    case QPalette::HighlightedText:
      return HighlightTextColour;
    case QPalette::Link:
      return LinkColour;
    case QPalette::LinkVisited:
      return VisitedLinkColour;
    case QPalette::ToolTipBase:
      return InfoBackgroundColour;
    case QPalette::ToolTipText:
      return InfoTextColour;
    case QPalette::PlaceholderText:
      return GrayTextColour;
    default:
      return WindowTextColour;
  }
}

}  // namespace

QPalette ClassicPalette() {
  QPalette palette;
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto colorRole = static_cast<QPalette::ColorRole>(role);
      if (colorRole == QPalette::NoRole) continue;
      palette.setColor(group, colorRole, QColor(RoleColour(group, colorRole)));
    }
  }
  return palette;
}

}  // namespace kelvaro
