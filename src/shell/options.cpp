#include "shell/options.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kAutostart = QStringLiteral("autostart");
const QString kRuhe = QStringLiteral("ruhe");
const QString kBildschirm = QStringLiteral("bildschirm");
const QString kNeu = QStringLiteral("neu");
const QString kUmbenennen = QStringLiteral("umbenennen");

struct OptionText {
    QStringList names;
    QString shown; // as the help shows it
    QString description;
    QString valueName = {}; // for an option that takes a value
};

const std::vector<OptionText>& optionTexts() {
    static const std::vector<OptionText> texts = {
        {{QStringLiteral("vollbild")},
         QStringLiteral("--vollbild"),
         QStringLiteral("Das Fenster füllt den Bildschirm; sein Inhalt wird gleichmäßig so groß wie möglich "
                        "gezeigt. F11 schaltet um.")},
        {{QStringLiteral("endlos")},
         QStringLiteral("--endlos"),
         QStringLiteral("Nach dem letzten Bild beginnt die Vorführung wieder mit Bild 1.")},
        {{kAutostart},
         QStringLiteral("--autostart[=SEKUNDEN]"),
         QStringLiteral(
             "Startet die Vorführung, wenn im Menü SEKUNDEN lang (ohne Angabe %1) keine Eingabe kam.")
             .arg(kAutostartDefaultSeconds)},
        {{kRuhe},
         QStringLiteral("--ruhe=SEKUNDEN"),
         QStringLiteral("Nach SEKUNDEN ohne Eingabe läuft alles wieder: eine angehaltene Vorführung läuft "
                        "weiter, im ersten Tempo; das Info-Fenster schließt sich; im Menü startet die "
                        "Vorführung."),
         QStringLiteral("SEKUNDEN")},
        {{QStringLiteral("kiosk")},
         QStringLiteral("--kiosk"),
         QStringLiteral("Für den Messestand: --vollbild, --endlos, --autostart und --ruhe=%1 zusammen; der "
                        "Mauszeiger verschwindet nach 3 Sekunden ohne Bewegung, die Dokumente erscheinen im "
                        "Fenster. Besucher können das Programm nicht beenden; der Betreiber beendet es, "
                        "indem er Strg+Alt+Ende zwei Sekunden lang hält, mit SIGTERM oder mit dem Ende "
                        "der Sitzung.")
             .arg(kRuheKioskSeconds)},
        {{kBildschirm},
         QStringLiteral("--bildschirm=N|NAME"),
         QStringLiteral("Zeigt das Programm auf diesem Bildschirm: N zählt von 1 an von links nach rechts, "
                        "dann von oben nach unten; NAME ist der Name des Anschlusses, wie xrandr ihn nennt "
                        "(etwa HDMI-1). Ohne Angabe: der Hauptbildschirm."),
         QStringLiteral("BILDSCHIRM")},
        {{QStringLiteral("pruefen")},
         QStringLiteral("--pruefen"),
         QStringLiteral(
             "Prüft das Demo-Skript und seine Bilder, wie die Vorführung sie liest und zeigt, gibt einen "
             "Bericht aus und endet mit Status 1, wenn das Skript keinen Eintrag hat oder ein Bild nicht "
             "gezeigt werden kann. Mit --bildschirm=BxH (etwa 1920x1080) prüft es für das Vollbild auf "
             "einem Bildschirm dieser Größe, welche Bilder dort vergrößert werden.")},
        {{QStringLiteral("bogen")},
         QStringLiteral("--bogen=DATEI.pdf"),
         QStringLiteral("Mit --pruefen: schreibt zusätzlich einen Kontaktbogen als PDF, jedes Bild der "
                        "Vorführung so, wie sie es zeigt, mit Zeile und Hinweisen daneben."),
         QStringLiteral("DATEI")},
        {{kNeu},
         QStringLiteral("--neu ORDNER"),
         QStringLiteral("Schreibt das Demo-Skript ORDNER/molvek.dmo für die Bilder in ORDNER/movapics/: "
                        "nach Namen sortiert, Bildtext aus dem Dateinamen, 12 Punkt fett. Ein vorhandenes "
                        "Skript bleibt unverändert.")},
        {{kUmbenennen},
         QStringLiteral("--umbenennen"),
         QStringLiteral("Mit --neu: benennt Bilder, deren Namen die Vorführung nicht fände (länger als 15 "
                        "Zeichen, Zeichen außerhalb von Windows-1252), eindeutig in höchstens 15 Zeichen um; "
                        "die Endung bleibt, keine Datei wird überschrieben.")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         QStringLiteral("-v, --version"),
         QStringLiteral("Zeigt die Version.")},
        {{QStringLiteral("h"), QStringLiteral("help")},
         QStringLiteral("-h, --help"),
         QStringLiteral("Zeigt diese Hilfe.")},
    };
    return texts;
}

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("molvek_demo") : QFileInfo(arguments.first()).fileName();
}

// Qt's own options, which the application object takes from the command line: accepted here and left to
// it. Those that take a value are listed with a value name.
const std::vector<std::pair<QString, bool>>& qtOptions() {
    static const std::vector<std::pair<QString, bool>> options = {
        {QStringLiteral("platform"), true},        {QStringLiteral("platformpluginpath"), true},
        {QStringLiteral("platformtheme"), true},   {QStringLiteral("plugin"), true},
        {QStringLiteral("qwindowgeometry"), true}, {QStringLiteral("qwindowicon"), true},
        {QStringLiteral("qwindowtitle"), true},    {QStringLiteral("session"), true},
        {QStringLiteral("display"), true},         {QStringLiteral("geometry"), true},
        {QStringLiteral("style"), true},           {QStringLiteral("stylesheet"), true},
        {QStringLiteral("reverse"), false},        {QStringLiteral("widgetcount"), false},
    };
    return options;
}

QString helpText(const QString& program) {
    QString text = QStringLiteral("Aufruf: %1 [Optionen] [ORDNER]\n"
                                  "Selbstlaufende Produktdemonstration. Ohne Optionen zeigt sie ihr Menü im "
                                  "Fenster.\nORDNER: die Vorführung aus diesem Ordner (Demo-Skript "
                                  "molvek.dmo, Bilder in movapics/, die PDF-Dokumente) statt aus dem "
                                  "Programmordner.\n\nOptionen:\n")
                       .arg(program);
    qsizetype width = 0;
    for (const OptionText& o : optionTexts())
        width = std::max(width, o.shown.size());
    // Descriptions wrap at 79 columns, under their own column.
    const qsizetype indent = width + 4;
    for (const OptionText& o : optionTexts()) {
        QString line = QStringLiteral("  ") + o.shown.leftJustified(width + 2);
        for (const QString& word : o.description.split(u' ')) {
            if (line.size() > indent && line.size() + 1 + word.size() > 79) {
                text += line + u'\n';
                line = QString(indent, u' ');
            } else if (line.size() > indent) {
                line += u' ';
            }
            line += word;
        }
        text += line + u'\n';
    }
    return text;
}

ParsedOptions failure(const QString& program, const QString& message) {
    ParsedOptions parsed;
    parsed.outcome = ParsedOptions::Outcome::Error;
    parsed.text = QStringLiteral("%1: %2\n„%1 --help“ zeigt die möglichen Optionen.\n").arg(program, message);
    return parsed;
}

// --neu writes a script and ends: it needs a folder, and the options of a show would be lost on it. The
// error, if the command line has one.
std::optional<ParsedOptions> checkNeu(const QString& program, const QCommandLineParser& parser, Options& o) {
    o.neu = parser.isSet(kNeu);
    o.umbenennen = parser.isSet(kUmbenennen);
    if (o.umbenennen && !o.neu)
        return failure(program, QStringLiteral("Die Option „--umbenennen“ gilt nur zusammen mit --neu."));
    if (!o.neu)
        return std::nullopt;
    if (o.folder.isEmpty())
        return failure(program, QStringLiteral("Die Option „--neu“ braucht einen Ordner: --neu ORDNER."));
    for (const QString& other :
         {QStringLiteral("pruefen"), QStringLiteral("vollbild"), QStringLiteral("endlos"), kAutostart, kRuhe,
          QStringLiteral("kiosk"), kBildschirm}) {
        if (parser.isSet(other))
            return failure(program, QStringLiteral("Die Option „--neu“ schreibt nur ein Demo-Skript; "
                                                   "„--%1“ gehört nicht dazu.")
                                        .arg(other));
    }
    return std::nullopt;
}

} // namespace

ParsedOptions parseOptions(const QStringList& arguments) {
    const QString program = programName(arguments);

    // "--autostart" takes its value only after "=", so that it may also stand alone.
    QStringList args;
    std::optional<QString> autostartValue;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const qsizetype equals = arg.indexOf(u'=');
        if (i > 0 && arg.startsWith(QStringLiteral("--")) && equals > 0) {
            const QString name = arg.mid(2, equals - 2);
            const auto option = std::find_if(optionTexts().begin(), optionTexts().end(),
                                             [&](const OptionText& o) { return o.names.contains(name); });
            const bool takesValue = option != optionTexts().end() && !option->valueName.isEmpty();
            const bool qtValue = std::any_of(qtOptions().begin(), qtOptions().end(),
                                             [&](const auto& o) { return o.first == name && o.second; });
            if (takesValue || qtValue) {
                args << arg;
                continue;
            }
            if (name != kAutostart)
                return failure(program, QStringLiteral("Die Option „--%1“ nimmt keinen Wert an.").arg(name));
            autostartValue = arg.mid(equals + 1);
            args << QStringLiteral("--") + kAutostart;
        } else {
            args << arg;
        }
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText& o : optionTexts())
        parser.addOption(QCommandLineOption(o.names, o.description, o.valueName));
    for (const auto& [name, takesValue] : qtOptions()) {
        QCommandLineOption option(name, QString(), takesValue ? QStringLiteral("WERT") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return failure(program,
                           QStringLiteral("Unbekannte Option „%1%2“.")
                               .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                    unknown.first()));
        return failure(program, parser.errorText());
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return failure(program,
                       QStringLiteral("Unerwartetes Argument „%1“: das Programm nimmt höchstens einen "
                                      "Ordner an.")
                           .arg(positional[1]));

    ParsedOptions parsed;
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.outcome = ParsedOptions::Outcome::Help;
        parsed.text = helpText(program);
        return parsed;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parsed.outcome = ParsedOptions::Outcome::Version;
        parsed.text = QStringLiteral("%1 %2\n").arg(program, QStringLiteral(MOLVEK_VERSION));
        return parsed;
    }
    Options& o = parsed.options;
    o.kiosk = parser.isSet(QStringLiteral("kiosk"));
    o.vollbild = o.kiosk || parser.isSet(QStringLiteral("vollbild"));
    o.endlos = o.kiosk || parser.isSet(QStringLiteral("endlos"));
    o.pruefen = parser.isSet(QStringLiteral("pruefen"));
    o.folder = positional.value(0);
    const auto seconds = [](const QString& value) -> std::optional<int> {
        bool ok = false;
        const int s = value.trimmed().toInt(&ok);
        if (!ok || s < 1 || s > kWaitMaxSeconds)
            return std::nullopt;
        return s;
    };
    const auto badWait = [&](const QString& option, const QString& value) {
        return failure(program, QStringLiteral("Ungültige Wartezeit „%1“ für --%2: erwartet wird eine ganze "
                                               "Zahl von Sekunden zwischen 1 und %3.")
                                    .arg(value, option)
                                    .arg(kWaitMaxSeconds));
    };
    if (autostartValue) {
        o.autostartSeconds = seconds(*autostartValue);
        if (!o.autostartSeconds)
            return badWait(kAutostart, *autostartValue);
    } else if (o.kiosk || parser.isSet(kAutostart)) {
        o.autostartSeconds = kAutostartDefaultSeconds;
    }
    if (parser.isSet(kRuhe)) {
        o.ruheSeconds = seconds(parser.value(kRuhe));
        if (!o.ruheSeconds)
            return badWait(kRuhe, parser.value(kRuhe));
    } else if (o.kiosk) {
        o.ruheSeconds = kRuheKioskSeconds;
    }
    if (parser.isSet(kBildschirm)) {
        o.monitor = parser.value(kBildschirm).trimmed();
        if (o.monitor.isEmpty())
            return failure(
                program,
                QStringLiteral("Die Option „--%1“ braucht eine Nummer oder einen Namen.").arg(kBildschirm));
        if (o.pruefen) {
            static const QRegularExpression size(
                QStringLiteral("^([1-9][0-9]{0,4}) *[x×X] *([1-9][0-9]{0,4})$"));
            const QRegularExpressionMatch match = size.match(o.monitor);
            if (!match.hasMatch())
                return failure(program, QStringLiteral("Mit --pruefen erwartet „--%1“ die Größe eines "
                                                       "Bildschirms in Pixeln, etwa 1920x1080, nicht „%2“.")
                                            .arg(kBildschirm, o.monitor));
            o.checkScreen = QSize(match.captured(1).toInt(), match.captured(2).toInt());
            o.monitor.clear();
        }
    }
    if (parser.isSet(QStringLiteral("bogen"))) {
        o.contactSheet = parser.value(QStringLiteral("bogen"));
        if (!o.pruefen || o.contactSheet.trimmed().isEmpty())
            return failure(program,
                           QStringLiteral("„--bogen“ braucht --pruefen und den Namen einer PDF-Datei."));
    }
    if (std::optional<ParsedOptions> error = checkNeu(program, parser, o))
        return *std::move(error);
    return parsed;
}

CheckedFolder checkFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return {{}, QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(folder)};
    const QString path = info.canonicalFilePath();
    if (!QFileInfo(path + QStringLiteral("/molvek.dmo")).exists())
        return {{}, QStringLiteral("Im Ordner „%1“ liegt kein Demo-Skript „molvek.dmo“.").arg(folder)};
    return {path, {}};
}
