#include "shell/options.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kAutostart = QStringLiteral("autostart");

struct OptionText {
    QStringList names;
    QString shown; // as the help shows it
    QString description;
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
        {{QStringLiteral("kiosk")},
         QStringLiteral("--kiosk"),
         QStringLiteral("Für den Messestand: --vollbild, --endlos und --autostart zusammen; der Mauszeiger "
                        "verschwindet nach 3 Sekunden ohne Bewegung.")},
        {{QStringLiteral("pruefen")},
         QStringLiteral("--pruefen"),
         QStringLiteral(
             "Prüft das Demo-Skript und seine Bilder, gibt einen Bericht aus und endet mit Status 1, "
             "wenn ein Bild nicht gezeigt werden kann.")},
        {{QStringLiteral("h"), QStringLiteral("help")},
         QStringLiteral("-h, --help"),
         QStringLiteral("Zeigt diese Hilfe.")},
    };
    return texts;
}

QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("molvek_demo") : QFileInfo(arguments.first()).fileName();
}

QString helpText(const QString& program) {
    QString text = QStringLiteral("Aufruf: %1 [Optionen]\n"
                                  "Selbstlaufende Produktdemonstration. Ohne Optionen zeigt sie ihr Menü im "
                                  "Fenster.\n\nOptionen:\n")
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
        parser.addOption(QCommandLineOption(o.names, o.description));
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return failure(program,
                           QStringLiteral("Unbekannte Option „%1%2“.")
                               .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                    unknown.first()));
        return failure(program, parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(program, QStringLiteral("Unerwartetes Argument „%1“: das Programm nimmt keine Dateien "
                                               "oder Werte ohne Option an.")
                                    .arg(parser.positionalArguments().first()));

    ParsedOptions parsed;
    if (parser.isSet(QStringLiteral("help"))) {
        parsed.outcome = ParsedOptions::Outcome::Help;
        parsed.text = helpText(program);
        return parsed;
    }
    Options& o = parsed.options;
    o.kiosk = parser.isSet(QStringLiteral("kiosk"));
    o.vollbild = o.kiosk || parser.isSet(QStringLiteral("vollbild"));
    o.endlos = o.kiosk || parser.isSet(QStringLiteral("endlos"));
    o.pruefen = parser.isSet(QStringLiteral("pruefen"));
    if (autostartValue) {
        bool ok = false;
        const int seconds = autostartValue->trimmed().toInt(&ok);
        if (!ok || seconds < 1 || seconds > kAutostartMaxSeconds)
            return failure(program,
                           QStringLiteral("Ungültige Wartezeit „%1“ für --autostart: erwartet wird eine "
                                          "ganze Zahl von Sekunden zwischen 1 und %2.")
                               .arg(*autostartValue)
                               .arg(kAutostartMaxSeconds));
        o.autostartSeconds = seconds;
    } else if (o.kiosk || parser.isSet(kAutostart)) {
        o.autostartSeconds = kAutostartDefaultSeconds;
    }
    return parsed;
}
