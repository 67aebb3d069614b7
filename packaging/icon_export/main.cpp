// kelvaro-icon-export: writes a program's icon (--art window: kelvaro's, DrawWindowIcon, the
// default; --art networks: kelvaro-networks', DrawNetworksIcon) as the PNG files of the hicolor
// icon theme and as a Windows .ico file, at whole multiples of its 32 x 32 pixels.
// Run at build time; it needs no display (the offscreen platform is used unless one is set).

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include "app_pictures.h"
#include "icon_export.h"

namespace {

int Fail(const QString& message) {
  QTextStream(stderr) << "kelvaro-icon-export: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication app(argc, argv);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Writes the program's icon as hicolor theme PNG files and as a .ico file."));
  parser.addHelpOption();
  const QCommandLineOption sizesOption(
      QStringLiteral("sizes"), QStringLiteral("Comma-separated icon edges in pixels, e.g. 32,64."),
      QStringLiteral("edges"));
  const QCommandLineOption hicolorOption(
      QStringLiteral("hicolor"), QStringLiteral("Write <dir>/NxN/apps/<name>.png for each size."),
      QStringLiteral("dir"));
  const QCommandLineOption nameOption(QStringLiteral("name"),
                                      QStringLiteral("Icon name of the hicolor PNG files."),
                                      QStringLiteral("name"));
  const QCommandLineOption icoOption(QStringLiteral("ico"),
                                     QStringLiteral("Write one .ico file holding every size."),
                                     QStringLiteral("file"));
  const QCommandLineOption artOption(
      QStringLiteral("art"), QStringLiteral("The icon drawn: window (kelvaro's) or networks."),
      QStringLiteral("art"), QStringLiteral("window"));
  parser.addOptions({sizesOption, hicolorOption, nameOption, icoOption, artOption});
  parser.process(app);

  QList<int> edges;
  for (const QString& text :
       parser.value(sizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool isNumber = false;
    edges.append(text.toInt(&isNumber));
    if (!isNumber) return Fail(QStringLiteral("'%1' is not a size in pixels").arg(text));
  }
  if (!parser.isSet(hicolorOption) && !parser.isSet(icoOption)) {
    return Fail(QStringLiteral("nothing to write: give --hicolor or --ico"));
  }
  if (parser.isSet(hicolorOption) && parser.value(nameOption).isEmpty()) {
    return Fail(QStringLiteral("--hicolor needs --name"));
  }

  const QString artName = parser.value(artOption);
  if (artName != QLatin1String("window") && artName != QLatin1String("networks")) {
    return Fail(QStringLiteral("'%1' is no icon: write window or networks").arg(artName));
  }
  const QImage art =
      artName == QLatin1String("window") ? kelvaro::DrawWindowIcon() : kelvaro::DrawNetworksIcon();
  if (parser.isSet(hicolorOption)) {
    const QString problem = kelvaro::WriteHicolorIcons(art, edges, parser.value(hicolorOption),
                                                       parser.value(nameOption));
    if (!problem.isEmpty()) return Fail(problem);
  }
  if (parser.isSet(icoOption)) {
    const QString problem = kelvaro::WriteIcoFile(art, edges, parser.value(icoOption));
    if (!problem.isEmpty()) return Fail(problem);
  }
  return 0;
}
