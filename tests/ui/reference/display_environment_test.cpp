// The desktop programs' start-up question whether there is a display to try, before Qt would abort
// without one.

#include "display_environment.h"

#include <QtTest>
#include <optional>
#include <string>
#include <vector>

using namespace kelvaro;

namespace {

const QString NoDisplay =
    "kelvaro: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
const QString NoDisplayForNetworks =
    "kelvaro-networks: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)";

// The message as a QString, so that a failed comparison shows it; "" for none.
QString MessageText(const std::optional<std::string>& message) {
  return message ? QString::fromStdString(*message) : QString();
}

// Sets a variable for the length of one test, or unsets it (nullptr), and restores it after.
class TScopedVariable {
 public:
  TScopedVariable(const char* name, const char* value)
      : Name(name), Had(qEnvironmentVariableIsSet(name)), Old(qgetenv(name)) {
    if (value == nullptr)
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~TScopedVariable() {
    if (Had)
      qputenv(Name, Old);
    else
      qunsetenv(Name);
  }
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  const char* Name;
  bool Had;
  QByteArray Old;
};

}  // namespace

class TDisplayEnvironmentTest final : public QObject {
  Q_OBJECT

 private slots:
  void testMessageOnlyWithoutAnyDisplay_data();
  void testMessageOnlyWithoutAnyDisplay();
  void testReadsTheVariables();
  void testReadsQtsPlatformOptions_data();
  void testReadsQtsPlatformOptions();
};

void TDisplayEnvironmentTest::testMessageOnlyWithoutAnyDisplay_data() {
  QTest::addColumn<QString>("qpaPlatform");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("waylandDisplay");
  QTest::addColumn<bool>("platformArgument");
  QTest::addColumn<bool>("refused");
  QTest::newRow("nothing") << ""
                           << ""
                           << "" << false << true;
  QTest::newRow("X11 display") << ""
                               << ":0"
                               << "" << false << false;
  QTest::newRow("Wayland compositor") << ""
                                      << ""
                                      << "wayland-0" << false << false;
  QTest::newRow("both") << ""
                        << ":0"
                        << "wayland-0" << false << false;
  QTest::newRow("offscreen platform") << "offscreen"
                                      << ""
                                      << "" << false << false;
  QTest::newRow("platform on the command line") << ""
                                                << ""
                                                << "" << true << false;
}

void TDisplayEnvironmentTest::testMessageOnlyWithoutAnyDisplay() {
  QFETCH(QString, qpaPlatform);
  QFETCH(QString, display);
  QFETCH(QString, waylandDisplay);
  QFETCH(bool, platformArgument);
  QFETCH(bool, refused);
  const std::optional<std::string> message =
      NoDisplayMessage({.QpaPlatform = qpaPlatform.toStdString(),
                        .Display = display.toStdString(),
                        .WaylandDisplay = waylandDisplay.toStdString(),
                        .PlatformArgument = platformArgument},
                       "kelvaro");
  QCOMPARE(MessageText(message), refused ? NoDisplay : QString());
}

// A variable set to the empty text counts as unset, as Qt counts it.
void TDisplayEnvironmentTest::testReadsTheVariables() {
  const char* const program[] = {"kelvaro"};
  {
    const TScopedVariable qpa("QT_QPA_PLATFORM", nullptr);
    const TScopedVariable x11("DISPLAY", ":7");
    const TScopedVariable wayland("WAYLAND_DISPLAY", "");
    const TDisplayEnvironment environment = ReadDisplayEnvironment(1, program);
    QCOMPARE(QString::fromStdString(environment.QpaPlatform), QString());
    QCOMPARE(QString::fromStdString(environment.Display), ":7");
    QCOMPARE(QString::fromStdString(environment.WaylandDisplay), QString());
    QVERIFY(!environment.PlatformArgument);
    QCOMPARE(MessageText(NoDisplayMessage(environment, "kelvaro")), QString());
  }
  {
    const TScopedVariable qpa("QT_QPA_PLATFORM", "");
    const TScopedVariable x11("DISPLAY", "");
    const TScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const TDisplayEnvironment environment = ReadDisplayEnvironment(1, program);
    QCOMPARE(MessageText(NoDisplayMessage(environment, "kelvaro")), NoDisplay);
    QCOMPARE(MessageText(NoDisplayMessage(environment, "kelvaro-networks")), NoDisplayForNetworks);
  }
  {
    const TScopedVariable qpa("QT_QPA_PLATFORM", "minimal");
    const TScopedVariable x11("DISPLAY", nullptr);
    const TScopedVariable wayland("WAYLAND_DISPLAY", "wayland-1");
    const TDisplayEnvironment environment = ReadDisplayEnvironment(1, program);
    QCOMPARE(QString::fromStdString(environment.QpaPlatform), "minimal");
    QCOMPARE(QString::fromStdString(environment.WaylandDisplay), "wayland-1");
  }
}

void TDisplayEnvironmentTest::testReadsQtsPlatformOptions_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("platformArgument");
  QTest::newRow("none") << QStringList{} << false;
  QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << true;
  QTest::newRow("--platform") << QStringList{"--platform", "xcb"} << true;
  QTest::newRow("-display") << QStringList{"-display", ":1"} << true;
  QTest::newRow("--display") << QStringList{"--display", ":1"} << true;
  QTest::newRow("after another option") << QStringList{"-reverse", "-platform", "vnc"} << true;
  QTest::newRow("three dashes") << QStringList{"---platform", "xcb"} << false;
  QTest::newRow("no dash") << QStringList{"platform", "xcb"} << false;
  QTest::newRow("longer word") << QStringList{"-platforms"} << false;
  QTest::newRow("as a value") << QStringList{"-stylesheet", "-displayx"} << false;
}

void TDisplayEnvironmentTest::testReadsQtsPlatformOptions() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, platformArgument);
  std::vector<std::string> texts = {"kelvaro"};
  for (const QString& argument : arguments) texts.push_back(argument.toStdString());
  std::vector<const char*> argv;
  for (const std::string& text : texts) argv.push_back(text.c_str());
  QCOMPARE(ReadDisplayEnvironment(static_cast<int>(argv.size()), argv.data()).PlatformArgument,
           platformArgument);
}

QTEST_APPLESS_MAIN(TDisplayEnvironmentTest)
#include "display_environment_test.moc"
